# The desktop's players as Zentrel follows them over MPRIS: mpv counts as the Music app whether it
# was running before Zentrel started or starts later, its changes reach Zentrel's player cache
# through its signals, and its quitting is seen.

# Calls of MEMBER (Get or GetAll) that the bus monitor saw zentrel make of the player within a
# second after the test paused it.
_e2e_calls_after_pause() {
  awk -v member="member=$1" '
       match($0, /time=[0-9.]+/) { at = substr($0, RSTART + 5, RLENGTH - 5) + 0 }
       /member=Pause$/ { paused = at }
       paused && $NF == member && at > paused && at <= paused + 1 { calls++ }
       END { print calls + 0 }' "$WORLD_STATE/logs/monitor.out"
}

_e2e_position_read_after_pause() {
  (($(_e2e_calls_after_pause Get) >= 1))
}

# The pause reached zentrel's player cache: it reads the position again (MPRIS never announces the
# position), and only that, since the pause itself came with the signal.
e2e_zentrel_follows_pause_from_its_cache() {
  world_wait_until "$WORLD_TIMEOUT" "zentrel to read mpv's position" _e2e_position_read_after_pause ||
    { echo "no reading of mpv's position within 1 s of the pause" >&2; return 1; }
  sleep 1
  local all
  all=$(_e2e_calls_after_pause GetAll)
  ((all == 0)) || { echo "$all readings of all of mpv's properties within 1 s of the pause" >&2; return 1; }
}

# The bus name of the running mpv (the checks run in subshells, so world_start_player's exports
# do not reach the case).
_e2e_mpv_bus_name() {
  world_bus_names | grep -m 1 '^org\.mpris\.MediaPlayer2\.mpv'
}

case_players() {
  e2e_require "mpv plays before zentrel starts" world_start_player || return
  local mpv
  mpv=$(_e2e_mpv_bus_name)
  e2e_require "zentrel starts" zentrel_start || return
  e2e_check "zentrel follows the running mpv as the Music app" \
    e2e_log_shows zentrel.err "player $mpv runs as com.apple.Music"

  world_spawn monitor dbus-monitor --session "type='method_call',destination='$mpv'"
  if e2e_require "the bus monitor listens" \
    world_wait_until "$WORLD_TIMEOUT" "the monitor" _e2e_log_has monitor.out "NameAcquired"; then
    WORLD_PLAYER_BUS_NAME=$mpv world_mpris_call Pause
    e2e_check "a pause in mpv reaches zentrel, which reads only mpv's position again" \
      e2e_zentrel_follows_pause_from_its_cache
  fi
  world_kill monitor

  e2e_require "mpv quits" world_stop_player || return
  e2e_check "zentrel sees mpv quit" e2e_log_shows zentrel.err "player $mpv quit"

  e2e_require "mpv starts again" world_start_player || return
  e2e_check "zentrel follows mpv started after it" \
    e2e_log_shows zentrel.err "player $(_e2e_mpv_bus_name) runs as com.apple.Music"
}
