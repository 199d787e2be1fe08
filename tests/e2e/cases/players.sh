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

# Calls that Zentrel made to the player's properties, as the bus monitor saw them.
_e2e_property_reads() {
  grep -c "member=GetAll" "$WORLD_STATE/logs/monitor.out"
}

_e2e_property_reads_above() {
  (($(_e2e_property_reads) > $1))
}

# e2e_zentrel_asks_player_after COUNT: more than COUNT property reads within the wait bound.
e2e_zentrel_asks_player_after() {
  world_wait_until "$WORLD_TIMEOUT" "zentrel to ask the player" _e2e_property_reads_above "$1" ||
    { echo "$(_e2e_property_reads) reads of the player's properties" >&2; return 1; }
}

case_players() {
  e2e_require "mpv plays before zentrel starts" world_start_player || return
  local mpv=$WORLD_PLAYER_BUS_NAME
  e2e_require "zentrel starts" zentrel_start || return
  e2e_check "zentrel follows the running mpv as the Music app" \
    e2e_log_shows zentrel.err "player $mpv runs as com.apple.Music"

  # Only calls to the player's properties: what the handlers send.
  world_spawn monitor dbus-monitor --session \
    "type='method_call',interface='org.freedesktop.DBus.Properties',member='GetAll',destination='$mpv'"
  if e2e_require "the bus monitor listens" \
    world_wait_until "$WORLD_TIMEOUT" "the monitor" _e2e_log_has monitor.out "NameAcquired"; then
    local before
    before=$(_e2e_property_reads)
    world_mpris_call Pause
    e2e_check "a pause in mpv reaches zentrel, which asks mpv for its state" e2e_zentrel_asks_player_after "$before"
  fi
  world_kill monitor

  e2e_require "mpv quits" world_stop_player || return
  e2e_check "zentrel sees mpv quit" e2e_log_shows zentrel.err "player $mpv quit"

  e2e_require "mpv starts again" world_start_player || return
  e2e_check "zentrel follows mpv started after it" \
    e2e_log_shows zentrel.err "player $WORLD_PLAYER_BUS_NAME runs as com.apple.Music"
}
