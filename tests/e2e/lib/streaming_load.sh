# The streaming account under load: the stand-in service answers what plays, the hostile player
# (mapped as the streaming client) gives each track a cover of its own on a loopback web host,
# and Zentrel runs connected to the account with its bottom Dock bar and its status popover open.
# Sourced by the cases and benches that use it, after world.sh and lib/zentrel.sh.

_e2e_load_here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$_e2e_load_here/lib/hostile.sh"
source "$_e2e_load_here/lib/streaming_service.sh"
source "$_e2e_load_here/cases/status_item.sh"

E2E_LOAD_ACCESS_TOKEN=load-access-e2e

_e2e_load_start_service() {
  e2e_start_streaming_service --expected-refresh-token load-refresh-e2e \
    --issued-access-token "$E2E_LOAD_ACCESS_TOKEN" --issued-refresh-token load-refresh-e2e \
    --playing 4uLU6hMCjMI75M1A2tKUQC
}

# One cover image, served under any query, so that every track's address is new to Zentrel.
_e2e_load_serve_covers() {
  local folder="$WORLD_STATE/covers"
  rm -rf "$folder" && mkdir -p "$folder" || return 1
  convert -size 640x640 plasma:fractal "$folder/cover.png" || return 1
  world_spawn cover_host /usr/bin/python3 "$_e2e_load_here/doubles/update_beacon_server.py" "$folder" || return 1
  WORLD_WAIT_FOR=cover_host world_wait_until "$WORLD_TIMEOUT" "the cover host to listen" test -s "$folder/port" ||
    return 1
  E2E_LOAD_COVER_BASE="http://127.0.0.1:$(cat "$folder/port")/cover.png"
}

_e2e_load_popover_opens() {
  e2e_item_registers && e2e_activation_opens_popover
}

# e2e_load_world [HOSTILE OPTION...]: the whole world above, the player started with those options.
e2e_load_world() {
  e2e_require "the status area's watcher runs" e2e_start_watcher || return
  e2e_require "the stand-in service starts" _e2e_load_start_service || return
  e2e_require "the cover host starts" _e2e_load_serve_covers || return
  # Tokens that an earlier version left in the preferences; without a credential store they hold
  # for this run.
  zentrel_write_defaults "{\"spotifyAccessToken\": \"$E2E_LOAD_ACCESS_TOKEN\", \"spotifyRefreshToken\": \"load-refresh-e2e\", \"showTrackView\": true}"
  e2e_hostile_world "the hostile streaming player" --cover-base "$E2E_LOAD_COVER_BASE" "$@" || return
  # The progress bar's window may come a moment after the Dock bar's; the popover is the window after it.
  sleep "$E2E_SETTLE"
  e2e_require "the status item opens the popover" _e2e_load_popover_opens || return
  e2e_require "zentrel asks the service what plays" world_wait_until "$WORLD_TIMEOUT" "a request for what plays" \
    grep -qF '"path": "/v1/me/player"' "$E2E_SERVICE_LOG"
}

e2e_load_end() {
  e2e_stop_streaming_service
  world_kill hostile_player
  world_kill cover_host
  world_kill status_watcher
}

# e2e_load_requests FROM [UNTIL]: how many requests the stand-in service took from FROM until
# UNTIL (seconds since 1970; UNTIL open when not given).
e2e_load_requests() {
  python3 - "$E2E_SERVICE_LOG" "$1" "${2:-inf}" <<'PYTHON'
import json, sys
log, start, end = sys.argv[1], float(sys.argv[2]), float(sys.argv[3])
print(sum(1 for line in open(log) if start <= json.loads(line)["time"] < end))
PYTHON
}
