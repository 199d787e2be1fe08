# The streaming client as Zentrel follows it over MPRIS, quirks and all (its track id a text, no
# position, no volume): a double under its bus name. With mpv running as well and no preference
# stored, Zentrel follows the streaming client.

E2E_STREAMING_BUS_NAME=$WORLD_STREAMING_BUS_NAME

# Readings of all its properties that the double answered: Zentrel reads them once when the
# player appears and answers every question from what it read and what the player announced since.
_e2e_streaming_read_once() {
  local count
  count=$(grep -c " GetAll org.mpris.MediaPlayer2.Player$" "$WORLD_STATE/logs/streaming_client.out")
  ((count == 1)) || { echo "read $count times" >&2; return 1; }
}

_e2e_streaming_client() {
  e2e_require "the streaming client's double runs" world_start_streaming_double || return
  e2e_require "zentrel starts" zentrel_start || return
  e2e_check "zentrel follows the double as the streaming client" \
    e2e_zentrel_logs "player $E2E_STREAMING_BUS_NAME runs as com.spotify.client"
  local complaint="$E2E_STREAMING_BUS_NAME exports mpris:trackid as string (\"spotify:track:4uLU6hMCjMI75M1A2tKUQC\")"
  e2e_check "zentrel reads the double and logs its text track id, without failing" \
    e2e_zentrel_logs "$complaint but it should be an object path"

  e2e_require "mpv plays as well" world_start_player || return
  timeout "$WORLD_TIMEOUT" dbus-send --session --print-reply --dest="$E2E_STREAMING_BUS_NAME" \
    /org/mpris/MediaPlayer2 org.mpris.MediaPlayer2.Player.Pause >/dev/null
  sleep "$E2E_SETTLE"
  e2e_check "with both players running, zentrel answers from the streaming client's properties read once" \
    _e2e_streaming_read_once
  e2e_check "the track id is complained of once, however often zentrel reads it" \
    e2e_zentrel_logged_once "mpris:trackid as string"
  e2e_check "zentrel is still running" world_pid zentrel
}

case_streaming_client() {
  _e2e_streaming_client
  world_kill streaming_client
}
