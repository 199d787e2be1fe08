# Without a sound server the engine cannot start: that is logged once, and the Dock bar still
# comes and goes with the player. A server that starts later is found by itself, and the
# visualizer draws.

# Zentrel tries again at most 8 s apart: well within this bound of the server's start.
E2E_SOUND_START_BOUND=20

_e2e_no_sound_server() {
  # Only Zentrel is cut off: mpv still plays into the world's server.
  PULSE_SERVER="unix:$WORLD_STATE/run/no-such-server" e2e_require "zentrel starts without a sound server" \
    zentrel_start || return
  e2e_require "mpv plays" world_start_player || return
  e2e_check "the Dock-bar window opens all the same" e2e_window_at "Zentrel Dock Bar" "0 910 1512 72"
  e2e_check "the failed engine start is logged" \
    e2e_zentrel_logs "startAudioEngine(): AudioError.noInputDevice: no sound server"
  e2e_require "mpv quits" world_stop_player || return
  e2e_check "quitting mpv still closes the Dock-bar window" e2e_window_closes "Zentrel Dock Bar"
  e2e_check "zentrel is still running" world_pid zentrel
  zentrel_stop

  # The server starts after Zentrel, and after the Dock-bar window opened. The player is the
  # streaming client's double, which needs no server; the tone comes from paplay.
  e2e_require "zentrel's settings are written" zentrel_write_defaults '{"dockVisualizer": "Amplitude"}' || return
  e2e_require "the sound server is stopped" world_stop_sound || return
  e2e_require "the streaming client's double plays" world_start_streaming_double || return
  e2e_require "zentrel starts without a sound server" zentrel_start || return
  e2e_require "the Dock-bar window opens" e2e_window_at "Zentrel Dock Bar" "0 910 1512 72" || return
  e2e_check "the failed engine start is logged" e2e_zentrel_logs "AudioError.noInputDevice"
  e2e_require "the sound server starts" world_start_sound || return
  e2e_require "the tone plays" world_play_tone || return
  e2e_check "the visualizer draws within ${E2E_SOUND_START_BOUND}s of the server's start" \
    e2e_window_shows_content_within "$E2E_SOUND_START_BOUND" "Zentrel Dock Bar"
}

case_no_sound_server() {
  _e2e_no_sound_server
  world_kill streaming_client
  world_restore_sound
}
