#!/usr/bin/env bash
# Whether the real program gives back what a long listening session and floods of player signals
# made it hold, measured in the private world of tests/e2e/world.sh:
#
#   bench/memory_under_load.sh PATH_TO_ZENTREL
#
# The streaming account is connected (the stand-in service answers what plays), the bottom Dock bar
# and the status popover are open, and the streaming player changes its track every
# BENCH_TRACK_SECONDS (0.1), each track with a cover at an address of its own. The resident memory
# that Zentrel keeps is read after the first 100 track changes, after 1000, and after three floods of
# 10000 signals a second for 5 s each. Prints the figures, then "ok" or "FAIL" for the target: each
# later figure within BENCH_RSS_SLACK_MIB (4) of the first. Not part of `make test`: the run takes
# about three minutes.
set -uo pipefail

: "${BENCH_TRACK_SECONDS:=0.1}"
: "${BENCH_RSS_SLACK_MIB:=4}"
: "${BENCH_SETTLE:=5}"
: "${BENCH_TIME_LIMIT:=600}"
e2e=$(cd "$(dirname "${BASH_SOURCE[0]}")/../tests/e2e" && pwd)
source "$e2e/world.sh"
source "$e2e/lib/zentrel.sh"
world_bounded "$BENCH_TIME_LIMIT" "$0" "$@"
zentrel_program_argument "$@"
source "$e2e/lib/streaming_load.sh"

_bench_announced() {
  grep -qx "[0-9.]* announce track $1" "$WORLD_STATE/logs/hostile_player.out"
}

# The resident memory in KiB that Zentrel keeps: the lowest of readings taken every half second
# over BENCH_SETTLE seconds. Tracks go on changing throughout, and a single reading would also
# count the covers in flight at that instant, which swing it by several MiB either way.
bench_kept_rss() {
  local lowest reading i
  for ((i = 0; i < BENCH_SETTLE * 2; i++)); do
    sleep 0.5
    reading=$(e2e_zentrel_rss_kib) || return 1
    [[ -z "${lowest:-}" ]] || ((reading < lowest)) && lowest=$reading
  done
  echo "$lowest"
}

# bench_rss_after_track N: the memory Zentrel keeps once the player has announced track N.
bench_rss_after_track() {
  world_wait_until $(($1 / 5 + WORLD_TIMEOUT)) "track $1" _bench_announced "$1" || return 1
  bench_kept_rss
}

bench_run() {
  e2e_load_world --announce "$BENCH_TRACK_SECONDS" || return 1
  ((E2E_FAILED == 0)) || return 1
  local first thousand after highest=0 flood
  first=$(bench_rss_after_track 100) || return 1
  echo "RSS after 100 track changes: $((first / 1024)) MiB ($first KiB)"
  thousand=$(bench_rss_after_track 1000) || return 1
  echo "RSS after 1000 track changes: $((thousand / 1024)) MiB ($thousand KiB)"
  for flood in 1 2 3; do
    # The flood is over when the player says so in its log.
    : >"$WORLD_STATE/logs/hostile_player.out"
    e2e_hostile_flood 10000 5 >/dev/null || return 1
    after=$(bench_kept_rss) || return 1
    echo "RSS after flood $flood: $((after / 1024)) MiB ($after KiB)"
    ((after > highest)) && highest=$after
  done
  local slack=$((BENCH_RSS_SLACK_MIB * 1024)) verdict=ok
  # Every flood counts: memory the first flood kept and a later one happened to give back is
  # still memory that a listener's session would have held.
  ((thousand - first <= slack && highest - first <= slack)) || verdict=FAIL
  echo "$verdict RSS after 1000 track changes and after each of three floods within $BENCH_RSS_SLACK_MIB MiB of RSS after 100"
  [[ $verdict == ok ]]
}

world_start || { echo "bench: the world does not start" >&2; exit 1; }
world_set_dock bottom 74
rm -rf "$XDG_CONFIG_HOME/zentrel"
bench_run
status=$?
((status == 0)) || world_log_tail zentrel
e2e_load_end
zentrel_stop
world_stop_player
world_stop
exit "$status"
