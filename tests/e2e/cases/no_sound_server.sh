# Without a sound server the engine cannot start: that is logged once, and the Dock bar still
# comes and goes with the player.

_e2e_no_sound_log_has() {
  grep -qF -- "$1" "$WORLD_STATE/logs/zentrel.err"
}

_e2e_no_sound_logs() {
  world_wait_until "$WORLD_TIMEOUT" "zentrel to log '$1'" _e2e_no_sound_log_has "$1" ||
    { echo "zentrel's log: $(tail -n 20 "$WORLD_STATE/logs/zentrel.err")" >&2; return 1; }
}

case_no_sound_server() {
  # Only Zentrel is cut off: mpv still plays into the world's server.
  PULSE_SERVER="unix:$WORLD_STATE/run/no-such-server" e2e_require "zentrel starts without a sound server" \
    zentrel_start || return
  e2e_require "mpv plays" world_start_player || return
  e2e_check "the Dock-bar window opens all the same" e2e_window_at "Zentrel Dock Bar" "0 910 1512 72"
  e2e_check "the failed engine start is logged" \
    _e2e_no_sound_logs "startAudioEngine(): AudioError.noInputDevice: no sound server"
  e2e_require "mpv quits" world_stop_player || return
  e2e_check "quitting mpv still closes the Dock-bar window" e2e_window_closes "Zentrel Dock Bar"
  e2e_check "zentrel is still running" world_pid zentrel
}
