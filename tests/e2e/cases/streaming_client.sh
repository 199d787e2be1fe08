# The streaming client as Zentrel follows it over MPRIS, quirks and all (its track id a text, no
# position, no volume): a double under its bus name. With mpv running as well and no preference
# stored, Zentrel follows the streaming client.

E2E_STREAMING_BUS_NAME=$WORLD_STREAMING_BUS_NAME

_e2e_streaming_log_has() {
  grep -qF -- "$2" "$WORLD_STATE/logs/$1"
}

_e2e_streaming_log_shows() {
  world_wait_until "$WORLD_TIMEOUT" "'$2' in $1" _e2e_streaming_log_has "$1" "$2" ||
    { echo "last lines of $1: $(tail -n 20 "$WORLD_STATE/logs/$1")" >&2; return 1; }
}

# Property reads the double answered within 0.3 s after its last pause (its lines start with the
# time). The progress timer reads twice a second, so at most once in that time; a refresh reads at
# least three times at once (state, track, cover).
_e2e_streaming_reads_after_pause() {
  awk '$2 == "Pause" { paused = $1; reads = 0 }
       paused && $2 == "GetAll" && $1 <= paused + 0.3 { reads++ }
       END { print reads + 0 }' "$WORLD_STATE/logs/streaming_client.out"
}

_e2e_streaming_refreshed() {
  (($(_e2e_streaming_reads_after_pause) >= 3))
}

e2e_streaming_refreshed_after_pause() {
  world_wait_until "$WORLD_TIMEOUT" "zentrel to refresh" _e2e_streaming_refreshed ||
    { echo "$(_e2e_streaming_reads_after_pause) reads within 0.3 s of the pause" >&2; return 1; }
}

_e2e_streaming_complained_once() {
  local count
  count=$(grep -cF "mpris:trackid as string" "$WORLD_STATE/logs/zentrel.err")
  ((count == 1)) || { echo "complained $count times" >&2; return 1; }
}

_e2e_streaming_client() {
  e2e_require "the streaming client's double runs" world_start_streaming_double || return
  e2e_require "zentrel starts" zentrel_start || return
  e2e_check "zentrel follows the double as the streaming client" \
    _e2e_streaming_log_shows zentrel.err "player $E2E_STREAMING_BUS_NAME runs as com.spotify.client"
  local complaint="$E2E_STREAMING_BUS_NAME exports mpris:trackid as string (\"spotify:track:4uLU6hMCjMI75M1A2tKUQC\")"
  e2e_check "zentrel reads the double and logs its text track id, without failing" \
    _e2e_streaming_log_shows zentrel.err "$complaint but it should be an object path"

  e2e_require "mpv plays as well" world_start_player || return
  timeout "$WORLD_TIMEOUT" dbus-send --session --print-reply --dest="$E2E_STREAMING_BUS_NAME" \
    /org/mpris/MediaPlayer2 org.mpris.MediaPlayer2.Player.Pause >/dev/null
  e2e_check "with both players running, a pause of the streaming client makes zentrel ask it again" \
    e2e_streaming_refreshed_after_pause
  e2e_check "the track id is complained of once, however often zentrel reads it" _e2e_streaming_complained_once
  e2e_check "zentrel is still running" world_pid zentrel
}

case_streaming_client() {
  _e2e_streaming_client
  world_kill streaming_client
}
