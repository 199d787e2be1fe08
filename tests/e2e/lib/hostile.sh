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

# e2e_hostile_world WHAT OPTION...: mpv plays the tone, the double runs with the OPTIONs
# (described as WHAT), and Zentrel runs with its bottom Dock bar open.
e2e_hostile_world() {
  local what=$1
  shift
  e2e_require "mpv plays the tone" world_start_player || return
  e2e_require "$what runs" e2e_start_hostile_player "$@" || return
  e2e_require "zentrel starts" zentrel_start || return
  e2e_require "the bottom Dock-bar window opens" e2e_window_at "Zentrel Dock Bar" "0 910 1512 72"
}

# e2e_hostile_player_case WHAT COUNT GAP OPTION...: with mpv playing the tone and the double
# started with the OPTIONs (described as WHAT), Zentrel answers each of COUNT Reopens, GAP seconds
# apart, within 250 ms and keeps drawing the tone. Stops the double.
e2e_hostile_player_case() {
  local what=$1 count=$2 gap=$3
  shift 3
  _e2e_hostile_player_case "$what" "$count" "$gap" "$@"
  world_kill hostile_player
}

_e2e_hostile_player_case() {
  local what=$1 count=$2 gap=$3
  shift 3
  e2e_hostile_world "$what" "$@" || return
  e2e_check "zentrel answers each of $count Reopens, $gap s apart, within 250 ms" e2e_reopen_within 250 "$count" "$gap"
  e2e_check "the Dock bar still draws the tone" e2e_window_moves "Zentrel Dock Bar"
  e2e_check "zentrel is still running" world_pid zentrel
}
