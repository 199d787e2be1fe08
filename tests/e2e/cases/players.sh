# The desktop's players as Zentrel follows them over MPRIS: mpv counts as the Music app whether it
# was running before Zentrel started or starts later, its changes reach Zentrel, which then asks
# it for the track, and its quitting is seen.

_e2e_log_has() {
  grep -qF -- "$2" "$WORLD_STATE/logs/$1"
}

# e2e_log_shows FILE TEXT: the world's log FILE holds TEXT within the wait bound.
e2e_log_shows() {
  world_wait_until "$WORLD_TIMEOUT" "'$2' in $1" _e2e_log_has "$1" "$2" ||
    { echo "last lines of $1: $(tail -n 20 "$WORLD_STATE/logs/$1")" >&2; return 1; }
}

# Reads of the player's properties within half a second after the test paused it, as the bus
# monitor saw them. The progress timer reads once a second; a refresh after a player's change
# reads at least three times at once (state, track, cover).
_e2e_reads_after_pause() {
  awk 'match($0, /time=[0-9.]+/) { at = substr($0, RSTART + 5, RLENGTH - 5) + 0 }
       /member=Pause/ { paused = at }
       paused && /member=GetAll/ && at > paused && at <= paused + 0.5 { reads++ }
       END { print reads + 0 }' "$WORLD_STATE/logs/monitor.out"
}

_e2e_refreshed_after_pause() {
  (($(_e2e_reads_after_pause) >= 3))
}

e2e_zentrel_refreshes_after_pause() {
  world_wait_until "$WORLD_TIMEOUT" "zentrel to refresh" _e2e_refreshed_after_pause ||
    { echo "$(_e2e_reads_after_pause) reads of mpv's properties within 0.5 s of the pause" >&2; return 1; }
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
    e2e_check "a pause in mpv reaches zentrel, which asks mpv for the new state at once" \
      e2e_zentrel_refreshes_after_pause
  fi
  world_kill monitor

  e2e_require "mpv quits" world_stop_player || return
  e2e_check "zentrel sees mpv quit" e2e_log_shows zentrel.err "player $mpv quit"

  e2e_require "mpv starts again" world_start_player || return
  e2e_check "zentrel follows mpv started after it" \
    e2e_log_shows zentrel.err "player $(_e2e_mpv_bus_name) runs as com.apple.Music"
}
