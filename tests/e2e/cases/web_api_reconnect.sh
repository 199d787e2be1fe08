# The streaming service is away when Zentrel starts and comes back 5 s later, while the streaming
# client plays: Zentrel checks the connection again by itself, asks the service again, and the
# popover's heart saves the playing track, all within 30 s of the service's return.

source "$WORLD_DIR/lib/streaming_service.sh"
source "$(dirname "${BASH_SOURCE[0]}")/status_item.sh"

_E2E_RECONNECT_ACCESS_TOKEN=reconnect-access-e2e
_E2E_RECONNECT_AWAY_SECONDS=5
_E2E_RECONNECT_WITHIN_SECONDS=30
# The heart beside the cover, in the popover's 300 x 420 window from its top left.
_E2E_POPOVER_HEART="276 212"

_e2e_reconnect_start_service() {
  e2e_start_streaming_service --port "$1" --expected-refresh-token reconnect-refresh-e2e \
    --issued-access-token "$_E2E_RECONNECT_ACCESS_TOKEN" --issued-refresh-token reconnect-refresh-e2e \
    --playing 4uLU6hMCjMI75M1A2tKUQC
}

_e2e_reconnect_popover_opens() {
  e2e_item_registers && e2e_activation_opens_popover
}

_e2e_service_asked() {
  [[ -s "$E2E_SERVICE_LOG" ]]
}

# Seconds from $1 (seconds since 1970) to the first request that the stand-in took.
_e2e_first_request_after() {
  python3 - "$E2E_SERVICE_LOG" "$1" <<'PYTHON'
import json, sys
print("%.1f" % (json.loads(open(sys.argv[1]).readline())["time"] - float(sys.argv[2])))
PYTHON
}

_e2e_track_saved() {
  grep -qF '"method": "PUT", "path": "/v1/me/tracks?ids=4uLU6hMCjMI75M1A2tKUQC"' "$E2E_SERVICE_LOG"
}

_e2e_streaming_client_call() {
  timeout "$WORLD_TIMEOUT" dbus-send --session --print-reply --dest="$WORLD_STREAMING_BUS_NAME" \
    /org/mpris/MediaPlayer2 "org.mpris.MediaPlayer2.Player.$1" >/dev/null
}

# One try: the client pauses and plays again, which has the popover refresh and show its heart once
# the account is connected again, then the heart is clicked; the try holds while the save is on its
# way.
_e2e_heart_click_saves() {
  _e2e_streaming_client_call Pause && _e2e_streaming_client_call Play || return 1
  sleep 0.5
  e2e_click_in "$E2E_POPOVER_WINDOW" $_E2E_POPOVER_HEART || return 1
  world_wait_until 5 "the save" _e2e_track_saved
}

_e2e_web_api_reconnect() {
  local port back
  e2e_require "the status-item watcher runs" e2e_start_watcher || return
  e2e_require "the streaming client's double runs" world_start_streaming_double || return
  port=$(e2e_free_port) || return
  e2e_point_at_streaming_service "$port"
  # Tokens that an earlier version left in the preferences; without a credential store they hold
  # for this run.
  zentrel_write_defaults "{\"spotifyAccessToken\": \"$_E2E_RECONNECT_ACCESS_TOKEN\", \"spotifyRefreshToken\": \"reconnect-refresh-e2e\"}"
  e2e_require "zentrel starts while the service is away" zentrel_start || return
  e2e_require "the status item opens the popover" _e2e_reconnect_popover_opens || return
  # The absence is what is tested: the launch's connection check finds no service.
  sleep "$_E2E_RECONNECT_AWAY_SECONDS"
  e2e_require "the stand-in service starts where zentrel looks for it" _e2e_reconnect_start_service "$port" || return
  back=$(date +%s.%N)

  e2e_check "zentrel asks the service again within $_E2E_RECONNECT_WITHIN_SECONDS s of its return" \
    world_wait_until "$_E2E_RECONNECT_WITHIN_SECONDS" "a request" _e2e_service_asked
  _e2e_service_asked && echo "# requests resumed $(_e2e_first_request_after "$back") s after the service returned"
  local left
  left=$(awk -v back="$back" -v now="$(date +%s.%N)" -v within="$_E2E_RECONNECT_WITHIN_SECONDS" \
    'BEGIN { left = back + within - now; printf "%d", (left > 1 ? left : 1) }')
  e2e_check "the popover's heart saves the playing track within $_E2E_RECONNECT_WITHIN_SECONDS s of the return" \
    world_wait_until "$left" "the heart to save the track" _e2e_heart_click_saves
  e2e_check "zentrel said once that the service could not be reached" \
    e2e_zentrel_logged_once "the streaming service cannot be reached"
  e2e_check "and once that it answers again" e2e_zentrel_logged_once "the streaming service answers again"
}

case_web_api_reconnect() {
  _e2e_web_api_reconnect
  e2e_stop_streaming_service
  world_kill streaming_client
  world_kill status_watcher
}
