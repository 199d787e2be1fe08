#!/usr/bin/env bash
# What the real program costs on a desktop, measured in the private world of tests/e2e/world.sh and
# set against the terminal visualizer cava drawing the same sound at 60 frames per second:
#
#   bench/desktop_resources.sh PATH_TO_ZENTREL
#
# Over BENCH_SECONDS (20) each: Zentrel visualizing the world's tone with the "Tone" visualizer in
# the bottom Dock-bar window, cava on the same sound with raw output to /dev/null, and a fresh
# Zentrel with no player. CPU is the process's user and system time over the wall time, in percent
# of one core; RSS is VmHWM (peak) and VmRSS (final) at the end. Prints a table, "ok" or "FAIL" per
# target, and exits non-zero when a target is missed. Not part of `make test`: the figures depend
# on the machine and on what else runs on it.
set -uo pipefail

: "${BENCH_SECONDS:=20}"
: "${BENCH_SETTLE:=3}"
: "${BENCH_TIME_LIMIT:=300}"
if [[ -z "${BENCH_BOUNDED:-}" ]]; then
  # TERM at the limit runs the world's trap, which stops everything the run started.
  BENCH_BOUNDED=1 exec timeout --kill-after=20 "$BENCH_TIME_LIMIT" bash "$0" "$@"
fi

if (($# != 1)) || [[ ! -x "$1" ]]; then
  echo "usage: $0 PATH_TO_ZENTREL" >&2
  exit 2
fi
if ! command -v cava >/dev/null; then
  echo "bench: cava is not installed (scripts/setup installs it)" >&2
  exit 2
fi
ZENTREL=$(realpath "$1")
e2e=$(cd "$(dirname "${BASH_SOURCE[0]}")/../tests/e2e" && pwd)
source "$e2e/world.sh"
source "$e2e/lib/zentrel.sh"

CLOCK_TICKS=$(getconf CLK_TCK)
# The targets: Zentrel visualizing costs less CPU than cava; idle, at most this; resident, at most.
IDLE_CPU_LIMIT=0.3
RSS_LIMIT_MB=100

# Fields 14 and 15 of /proc/PID/stat, user and system time of all its threads, in clock ticks.
_bench_cpu_ticks() {
  local stat fields
  read -r stat <"/proc/$1/stat" || return 1
  read -r -a fields <<<"${stat##*) }"
  echo $((fields[11] + fields[12]))
}

_bench_status_kb() {
  awk -v key="$2:" '$1 == key { print $2; found = 1 } END { exit !found }' "/proc/$1/status"
}

# bench_measure NAME=PID...: samples each PID over the same BENCH_SECONDS into the globals
# CPU_NAME (percent of one core), PEAK_NAME and FINAL_NAME (MB). Fails when a PID is gone by the
# end, since a dead process would read as a cheap one.
bench_measure() {
  local pair name pid ticks start end peak final
  local -A before=()
  for pair in "$@"; do
    before[$pair]=$(_bench_cpu_ticks "${pair#*=}") || return 1
  done
  start=${EPOCHREALTIME/,/.}
  sleep "$BENCH_SECONDS"
  end=${EPOCHREALTIME/,/.}
  for pair in "$@"; do
    name=${pair%%=*}
    pid=${pair#*=}
    ticks=$(_bench_cpu_ticks "$pid") || { echo "bench: $name (pid $pid) exited while measured" >&2; return 1; }
    peak=$(_bench_status_kb "$pid" VmHWM) && final=$(_bench_status_kb "$pid" VmRSS) || return 1
    printf -v "CPU_$name" '%s' "$(awk -v t=$((ticks - before[$pair])) -v hz="$CLOCK_TICKS" \
      -v s="$start" -v e="$end" 'BEGIN { printf "%.2f", 100 * t / hz / (e - s) }')"
    printf -v "PEAK_$name" '%s' "$(awk -v k="$peak" 'BEGIN { printf "%.1f", k / 1024 }')"
    printf -v "FINAL_$name" '%s' "$(awk -v k="$final" 'BEGIN { printf "%.1f", k / 1024 }')"
  done
}

# The world's built-in microphone hears what the null sink plays, the sound Zentrel analyses.
bench_microphone() {
  local description
  description=$(world_source_description "$WORLD_MIC") || return 1
  if [[ "$description" != "$WORLD_MIC_DESCRIPTION" ]]; then
    echo "bench: the world's source $WORLD_MIC is '$description', not '$WORLD_MIC_DESCRIPTION'" >&2
    return 1
  fi
  echo "$WORLD_MIC"
}

bench_cava_config() {
  cat >"$1" <<EOF
[general]
framerate = 60

[input]
method = pulse
source = $2

[output]
method = raw
raw_target = /dev/null
data_format = binary
EOF
}

bench_fail() {
  echo "bench: $1" >&2
  exit 1
}

world_start || bench_fail "the world does not start"

# 1. Visualizing: the tone plays and "Tone" draws it in the bottom Dock-bar window.
world_start_player || bench_fail "mpv does not play the tone"
zentrel_write_defaults '{"dockVisualizer": "Tone"}' || bench_fail "cannot write Zentrel's settings"
zentrel_start || bench_fail "Zentrel does not start"
e2e_window_at "Zentrel Dock Bar" "0 910 1512 72" || bench_fail "the bottom Dock-bar window does not open"
sleep "$BENCH_SETTLE"
# The X server puts Zentrel's frames on the screen, work that cava's raw output never asks for; it
# is shown beside the figures, not counted in them.
bench_measure visualizing="$(world_pid zentrel)" xserver="$(world_pid xvfb)" ||
  bench_fail "Zentrel visualizing is not measured"
e2e_window_shows_content "Zentrel Dock Bar" ||
  bench_fail "the Dock-bar window shows nothing after Zentrel visualizing was measured"
zentrel_stop || bench_fail "Zentrel does not stop"

# 2. The reference: cava on the same sound, while the same player plays on.
microphone=$(bench_microphone) || bench_fail "the world's microphone is not found"
bench_cava_config "$WORLD_STATE/cava.conf" "$microphone"
world_spawn cava cava -p "$WORLD_STATE/cava.conf" || bench_fail "cava does not start"
sleep "$BENCH_SETTLE"
world_pid cava >/dev/null || bench_fail "cava exited: $(world_log_tail cava)"
bench_measure cava="$(world_pid cava)" || bench_fail "cava is not measured: $(world_log_tail cava)"
world_kill cava || bench_fail "cava does not stop"

# 3. Idle: a fresh Zentrel with no player, so no Dock-bar window.
world_stop_player || bench_fail "mpv does not stop"
zentrel_start || bench_fail "Zentrel does not start without a player"
sleep "$BENCH_SETTLE"
_e2e_none_shown "Zentrel Dock Bar" || bench_fail "a Dock-bar window is shown with no player"
bench_measure idle="$(world_pid zentrel)" || bench_fail "Zentrel idle is not measured"
zentrel_stop || bench_fail "Zentrel does not stop"

world_stop || bench_fail "the world does not stop everything it started"

ratio() {
  awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'
}

printf '\n%-24s %10s %14s %15s\n' "over ${BENCH_SECONDS} s" "CPU % core" "peak RSS (MB)" "final RSS (MB)"
for row in "Zentrel visualizing:visualizing" "  X server meanwhile:xserver" "Zentrel idle:idle" \
  "cava 60 fps raw:cava"; do
  label=${row%%:*}
  name=${row#*:}
  cpu="CPU_$name" peak="PEAK_$name" final="FINAL_$name"
  printf '%-24s %10s %14s %15s\n' "$label" "${!cpu}" "${!peak}" "${!final}"
done
printf '%-24s %10s %14s %15s\n\n' "Zentrel / cava" "$(ratio "$CPU_visualizing" "$CPU_cava")" \
  "$(ratio "$PEAK_visualizing" "$PEAK_cava")" "$(ratio "$FINAL_visualizing" "$FINAL_cava")"

failed=0
target() {
  if awk "BEGIN { exit !($2) }"; then
    echo "ok $1"
  else
    echo "FAIL $1"
    failed=1
  fi
}
target "Zentrel visualizing uses less CPU than cava ($CPU_visualizing % < $CPU_cava %)" \
  "$CPU_visualizing < $CPU_cava"
target "Zentrel idle uses at most $IDLE_CPU_LIMIT % of one core ($CPU_idle %)" \
  "$CPU_idle <= $IDLE_CPU_LIMIT"
target "Zentrel stays within $RSS_LIMIT_MB MB resident ($PEAK_visualizing and $PEAK_idle MB at peak)" \
  "$PEAK_visualizing <= $RSS_LIMIT_MB && $PEAK_idle <= $RSS_LIMIT_MB"
exit "$failed"
