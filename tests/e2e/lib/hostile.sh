# Players that treat Zentrel badly, and what a user would notice of Zentrel's health meanwhile: how
# long the running program takes to answer a Reopen (its main thread is free when it answers at
# once) and how much memory it holds. Sourced by the cases that use it.

E2E_HOSTILE_DOUBLE="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/doubles/hostile_mpris.py"
# Mapped as the streaming client, which Zentrel follows when mpv plays as well.
E2E_HOSTILE_BUS_NAME=org.mpris.MediaPlayer2.spotify

# e2e_start_hostile_player [OPTIONS...]: the double under E2E_HOSTILE_BUS_NAME with those options.
e2e_start_hostile_player() {
  world_spawn hostile_player /usr/bin/python3 "$E2E_HOSTILE_DOUBLE" "$E2E_HOSTILE_BUS_NAME" "$@" || return 1
  WORLD_WAIT_FOR=hostile_player world_wait_until "$WORLD_TIMEOUT" "the hostile player's bus name" \
    world_bus_has_name "$E2E_HOSTILE_BUS_NAME"
}

# e2e_hostile_flood RATE SECONDS: asks the double to flood and returns once it has sent the last
# signal.
e2e_hostile_flood() {
  timeout "$WORLD_TIMEOUT" dbus-send --session --print-reply --dest="$E2E_HOSTILE_BUS_NAME" /org/mpris/MediaPlayer2 \
    org.zentrel.Hostile.StartFlood "double:$1" "double:$2" >/dev/null || return 1
  world_wait_until $((${2%.*} + WORLD_TIMEOUT)) "the flood to end" \
    grep -qF "flood done" "$WORLD_STATE/logs/hostile_player.out" || return 1
  grep -F "flood done" "$WORLD_STATE/logs/hostile_player.out"
}

E2E_REOPEN_LATENCY="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/reopen_latency.py"

# e2e_reopen_within MILLISECONDS [COUNT] [GAP]: the running Zentrel answers each of COUNT Reopens
# (1 by default), GAP seconds apart (0.25), within that time.
e2e_reopen_within() {
  local took
  took=$(timeout $((WORLD_TIMEOUT + ${2:-1})) /usr/bin/python3 "$E2E_REOPEN_LATENCY" "${2:-1}" "${3:-0.25}" \
    "$WORLD_TIMEOUT") || { echo "the Reopen calls failed" >&2; return 1; }
  echo "Reopen answered in (ms): $(tr '\n' ' ' <<<"$took")" >&2
  awk -v limit="$1" '$1 == "none" || $1 > limit { late = 1 } END { exit late }' <<<"$took"
}

# Resident memory of the running Zentrel, in KiB.
e2e_zentrel_rss_kib() {
  local pid
  pid=$(world_pid zentrel) || return 1
  awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status"
}
