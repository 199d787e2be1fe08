# A flood of Seeked and PropertiesChanged signals from the streaming client while the account is
# connected and the popover is open: Zentrel asks the Web API at a pace a service accepts during
# the flood, and stops asking once it is over.

source "$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/lib/streaming_load.sh"

# Requests a second that the flood may cost: what plays and whether it is saved, about once a
# second each.
E2E_FLOOD_REQUESTS_PER_SECOND=4
E2E_FLOOD_SECONDS=5

# e2e_requests_at_most LIMIT FROM [UNTIL]
e2e_requests_at_most() {
  local count
  count=$(e2e_load_requests "$2" "${3:-inf}") || return 1
  echo "$count requests" >&2
  ((count <= $1))
}

_e2e_web_api_flood() {
  e2e_load_world || return
  sleep "$E2E_SETTLE"
  local start end
  start=$(date +%s.%N)
  e2e_require "the player floods 10000 signals a second for $E2E_FLOOD_SECONDS s" \
    e2e_hostile_flood 10000 "$E2E_FLOOD_SECONDS" || return
  end=$(date +%s.%N)
  sleep 5
  e2e_check "the Web API gets at most $E2E_FLOOD_REQUESTS_PER_SECOND requests a second during the flood" \
    e2e_requests_at_most $((E2E_FLOOD_REQUESTS_PER_SECOND * (E2E_FLOOD_SECONDS + 1))) "$start" "$end"
  e2e_check "and none from 2 s after it" e2e_requests_at_most 0 "$(awk -v end="$end" 'BEGIN { printf "%.3f", end + 2 }')"
  e2e_check "zentrel answers a Reopen within 250 ms" e2e_reopen_within 250
}

case_web_api_flood() {
  _e2e_web_api_flood
  e2e_load_end
}
