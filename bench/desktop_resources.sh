#!/usr/bin/env bash
# What the real program costs the whole desktop, as a user runs it, measured in the private world
# of tests/e2e/world.sh and set against the terminal visualizer cava drawing the same sound at 60
# frames per second:
#
#   bench/desktop_resources.sh PATH_TO_ZENTREL
#
# Zentrel runs with its launch defaults (the Dock bar's visualizer, the track view and controls,
# the progress-bar window) and with the now-playing popover opened through its status item. The
# world's player plays its tone throughout. Each round runs its phases in an order rotated from
# round to round, so that a drift of the machine weighs on every phase alike: the player alone
# (the baseline), cava, Zentrel as above drawing each visualizer ("Amplitude", "Fourier",
# "Tone"), and for the default visualizer what each window adds: the visualizer alone, with the
# track view and controls, with the progress-bar window too (the popover makes the "Tone" phase),
# and everything with the player paused and the visualizer off while nothing plays. Over
# BENCH_SECONDS (10) of each phase it samples the CPU of the visualizer itself, of the sound
# server, of the player and of the X server, in percent of one core; what a phase adds to the
# server, the player and the X server is its figure less the baseline's of the same round. The
# tables give the medians over BENCH_ROUNDS (3) rounds. Then Zentrel without a player and its
# resident memory are measured once. Prints "ok" or "FAIL" per target and exits non-zero when a
# target is missed. Not part of `make test`: the figures depend on the machine and on what else
# runs on it.
#
# The track-length row sets what the progress-bar window costs against how fast its bar grows:
# Zentrel with its launch defaults, the "Tone" visualizer and the popover open, while the player
# plays a track of 60 s and one of 600 s, both in each round, and prints the ratio of the medians of
# Zentrel's own CPU (and the X server's). BENCH_ONLY=track-length runs that row alone.
#
# BENCH_SOUND_SERVER=pipewire runs the same on PipeWire's PulseAudio interface (pipewire,
# pipewire-pulse and wireplumber in place of the world's PulseAudio, with the same sink and
# microphone); the server's figure is then the sum of the three.
set -uo pipefail

: "${BENCH_SECONDS:=10}"
: "${BENCH_ROUNDS:=3}"
: "${BENCH_SETTLE:=3}"
: "${BENCH_TIME_LIMIT:=900}"
: "${BENCH_SOUND_SERVER:=pulseaudio}"
: "${BENCH_ONLY:=}"
e2e=$(cd "$(dirname "${BASH_SOURCE[0]}")/../tests/e2e" && pwd)
source "$e2e/world.sh"
source "$e2e/lib/zentrel.sh"
world_bounded "$BENCH_TIME_LIMIT" "$0" "$@"
zentrel_program_argument "$@"
if ! command -v cava >/dev/null; then
  echo "bench: cava is not installed (scripts/setup installs it)" >&2
  exit 2
fi
source "$e2e/cases/status_item.sh"

CLOCK_TICKS=$(getconf CLK_TCK)
VISUALIZERS=(Amplitude Fourier Tone)
# The default visualizer's phases, one window more each; the popover makes its full phase.
WINDOW_PHASES=(visualizer track progress)
PHASES=(baseline cava "${VISUALIZERS[@]}" "${WINDOW_PHASES[@]}" paused)
# What each of Zentrel's phases starts with: the defaults that differ from the launch defaults,
# and whether the popover is opened and the player paused.
declare -A PHASE_DEFAULTS=(
  [Amplitude]='{"dockVisualizer": "Amplitude"}'
  [Fourier]='{"dockVisualizer": "Fourier"}'
  [Tone]='{"dockVisualizer": "Tone"}'
  [visualizer]='{"dockVisualizer": "Tone", "showTrackView": false, "showControls": false, "showProgressBar": false}'
  [track]='{"dockVisualizer": "Tone", "showProgressBar": false}'
  [progress]='{"dockVisualizer": "Tone"}'
  [paused]='{"dockVisualizer": "Tone", "enableVisualizerAlwaysOn": false}'
)
declare -A PHASE_POPOVER=([Amplitude]=1 [Fourier]=1 [Tone]=1 [paused]=1)
declare -A PHASE_LABEL=(
  [visualizer]="Tone: visualizer only" [track]="+ track view and controls" [progress]="+ progress-bar window"
  [Tone]="+ popover (launch defaults)" [paused]="player paused, visualizer off" [idle]="no player"
)
# Targets: Zentrel paused with the visualizer off, and without a player, at most this CPU; resident
# at most this many MB; Zentrel alone at most this share of cava's own CPU, and the whole system at
# most this share of the whole system with cava.
IDLE_CPU_LIMIT=0.2
# Zentrel on the short track at most this share of its CPU on the long one.
TRACK_LENGTHS=(60 600)
TRACK_LENGTH_SHARE=1.1
RSS_LIMIT_MB=100
ALONE_SHARE_OF_CAVA=0.5
WHOLE_SHARE_OF_CAVA=0.75

bench_fail() {
  echo "bench: $1" >&2
  exit 1
}

_bench_status_kb() {
  awk -v key="$2:" '$1 == key { print $2; found = 1 } END { exit !found }' "/proc/$1/status"
}

# bench_measure NAME=PID...: samples each PID over the same BENCH_SECONDS into CPU[NAME] (percent
# of one core). Fails when a PID is gone by the end, since a dead process would read as a cheap one.
declare -A CPU=()
bench_measure() {
  local pair ticks start end
  local -A before=()
  for pair in "$@"; do
    before[$pair]=$(world_cpu_ticks "${pair#*=}") || return 1
  done
  start=${EPOCHREALTIME/,/.}
  sleep "$BENCH_SECONDS"
  end=${EPOCHREALTIME/,/.}
  for pair in "$@"; do
    ticks=$(world_cpu_ticks "${pair#*=}") || { echo "bench: ${pair%%=*} exited while measured" >&2; return 1; }
    CPU[${pair%%=*}]=$(awk -v t=$((ticks - before[$pair])) -v hz="$CLOCK_TICKS" -v s="$start" -v e="$end" \
      'BEGIN { printf "%.3f", 100 * t / hz / (e - s) }')
  done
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

# Starts what PHASE measures (nothing for the baseline) and sets PHASE_PROCESS to the world's
# name of its process.
bench_start_phase() {
  case $1 in
    baseline) PHASE_PROCESS=none ;;
    cava)
      PHASE_PROCESS=cava
      world_spawn cava cava -p "$WORLD_STATE/cava.conf"
      ;;
    *)
      PHASE_PROCESS=zentrel
      zentrel_write_defaults "${PHASE_DEFAULTS[$1]}" && zentrel_start &&
        e2e_window_at "Zentrel Dock Bar" "0 910 1512 72" || return 1
      if [[ -n "${PHASE_POPOVER[$1]:-}" ]]; then
        e2e_item_registers && e2e_activation_opens_popover || return 1
      fi
      if [[ $1 == paused ]]; then
        world_mpris_call Pause && world_wait_until "$WORLD_TIMEOUT" "mpv to pause" _world_player_is Paused
      fi
      ;;
  esac
}

bench_stop_phase() {
  case $1 in
    baseline) ;;
    cava) world_kill cava ;;
    paused) zentrel_stop && world_mpris_call Play && world_wait_until "$WORLD_TIMEOUT" "mpv to play" _world_player_is Playing ;;
    *) zentrel_stop ;;
  esac
}

SERVER_PROCESSES=(pulse)

# The world's PulseAudio gives way to PipeWire and its PulseAudio interface, set up alike.
bench_use_pipewire() {
  world_stop_sound || return 1
  export PIPEWIRE_RUNTIME_DIR=$XDG_RUNTIME_DIR
  world_spawn pipewire pipewire && sleep 1 && world_spawn wireplumber wireplumber &&
    world_spawn pipewire_pulse pipewire-pulse || return 1
  world_wait_until "$WORLD_TIMEOUT" "pipewire-pulse to answer" pactl info >/dev/null || return 1
  pactl load-module module-null-sink "sink_name=$WORLD_SINK" >/dev/null &&
    pactl load-module module-remap-source "master=$WORLD_SINK.monitor" "source_name=$WORLD_MIC" \
      "source_properties=device.description='$WORLD_MIC_DESCRIPTION'" >/dev/null &&
    pactl set-default-sink "$WORLD_SINK" && pactl set-default-source "$WORLD_MIC" || return 1
  SERVER_PROCESSES=(pipewire pipewire_pulse wireplumber)
}

# RESULT[PHASE.ROUND.WHAT] with WHAT one of self, server, player, xserver.
declare -A RESULT=()
bench_phase() {
  local phase=$1 round=$2 process
  bench_start_phase "$phase" >/dev/null || bench_fail "$phase does not start"
  process=$PHASE_PROCESS
  sleep "$BENCH_SETTLE"
  local -a targets=(player="$(world_pid player)" xserver="$(world_pid xvfb)")
  local name
  for name in "${SERVER_PROCESSES[@]}"; do targets+=("server_$name=$(world_pid "$name")"); done
  [[ $process == none ]] || targets+=(self="$(world_pid "$process")")
  bench_measure "${targets[@]}" || bench_fail "$phase is not measured: $(world_log_tail "$process" 2>/dev/null)"
  CPU[server]=0
  for name in "${SERVER_PROCESSES[@]}"; do
    CPU[server]=$(awk -v a="${CPU[server]}" -v b="${CPU[server_$name]}" 'BEGIN { print a + b }')
  done
  if [[ $process == zentrel && $phase != paused ]]; then
    e2e_window_shows_content "Zentrel Dock Bar" >/dev/null 2>&1 || bench_fail "$phase drew nothing while measured"
    PEAK_VISUALIZING=$(_bench_status_kb "$(world_pid zentrel)" VmHWM)
  fi
  RESULT[$phase.$round.self]=${CPU[self]:-0}
  RESULT[$phase.$round.server]=${CPU[server]}
  RESULT[$phase.$round.player]=${CPU[player]}
  RESULT[$phase.$round.xserver]=${CPU[xserver]}
  unset 'CPU[self]'
  bench_stop_phase "$phase" || bench_fail "$phase does not stop"
}

median() {
  printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# The median over the rounds of PHASE's WHAT, less the same round's baseline when BASE is set.
bench_median() {
  local phase=$1 what=$2 base=${3:-} round values=()
  for ((round = 0; round < BENCH_ROUNDS; round++)); do
    if [[ -n $base ]]; then
      values+=("$(awk -v a="${RESULT[$phase.$round.$what]}" -v b="${RESULT[baseline.$round.$what]}" 'BEGIN { print a - b }')")
    else
      values+=("${RESULT[$phase.$round.$what]}")
    fi
  done
  median "${values[@]}"
}

world_start || bench_fail "the world does not start"
if [[ $BENCH_SOUND_SERVER == pipewire ]]; then
  bench_use_pipewire || bench_fail "PipeWire does not start in the world: $(world_log_tail pipewire 2>/dev/null)"
fi
e2e_start_watcher || bench_fail "the status-item watcher does not start"
world_start_player || bench_fail "mpv does not play the tone"
bench_cava_config "$WORLD_STATE/cava.conf" "$WORLD_MIC"

# bench_track_length ROUND: Zentrel with the launch defaults, Tone and the popover open over a track
# of each length.
bench_track_length() {
  local round=$1 i length
  for ((i = 0; i < ${#TRACK_LENGTHS[@]}; i++)); do
    length=${TRACK_LENGTHS[(i + round) % ${#TRACK_LENGTHS[@]}]}
    echo "bench: round $((round + 1)) of $BENCH_ROUNDS, a track of $length s" >&2
    world_stop_player && world_start_player "Test Tone" "Zentrel World" "Sine Waves" "$length" ||
      bench_fail "mpv does not play a track of $length s"
    bench_start_phase Tone >/dev/null || bench_fail "Zentrel does not start on a track of $length s"
    sleep "$BENCH_SETTLE"
    bench_measure self="$(world_pid zentrel)" xserver="$(world_pid xvfb)" ||
      bench_fail "a track of $length s is not measured: $(world_log_tail zentrel 2>/dev/null)"
    RESULT[track$length.$round.self]=${CPU[self]}
    RESULT[track$length.$round.xserver]=${CPU[xserver]}
    zentrel_stop || bench_fail "Zentrel does not stop"
  done
}

if [[ $BENCH_ONLY != track-length ]]; then
  for ((round = 0; round < BENCH_ROUNDS; round++)); do
    for ((i = 0; i < ${#PHASES[@]}; i++)); do
      phase=${PHASES[(i + round) % ${#PHASES[@]}]}
      echo "bench: round $((round + 1)) of $BENCH_ROUNDS, $phase" >&2
      bench_phase "$phase" "$round"
    done
  done
fi
for ((round = 0; round < BENCH_ROUNDS; round++)); do bench_track_length "$round"; done

if [[ $BENCH_ONLY != track-length ]]; then
  # Idle: a fresh Zentrel with no player, so no Dock-bar window.
  world_stop_player || bench_fail "mpv does not stop"
  zentrel_start || bench_fail "Zentrel does not start without a player"
  sleep "$BENCH_SETTLE"
  _e2e_none_shown "Zentrel Dock Bar" || bench_fail "a Dock-bar window is shown with no player"
  bench_measure idle="$(world_pid zentrel)" || bench_fail "Zentrel without a player is not measured"
  PEAK_IDLE=$(_bench_status_kb "$(world_pid zentrel)" VmHWM)
  zentrel_stop || bench_fail "Zentrel does not stop"
fi
world_kill status_watcher
world_stop || bench_fail "the world does not stop everything it started"

ratio() {
  awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'
}

failed=0
target() {
  if awk "BEGIN { exit !($2) }"; then
    echo "ok $1"
  else
    echo "FAIL $1"
    failed=1
  fi
}
if [[ $BENCH_ONLY != track-length ]]; then
  declare -A SELF=() SERVER=() PLAYER=() XSERVER=() WHOLE=()
  for phase in cava "${VISUALIZERS[@]}" "${WINDOW_PHASES[@]}" paused; do
    SELF[$phase]=$(bench_median "$phase" self)
    SERVER[$phase]=$(bench_median "$phase" server base)
    PLAYER[$phase]=$(bench_median "$phase" player base)
    XSERVER[$phase]=$(bench_median "$phase" xserver base)
    WHOLE[$phase]=$(awk -v a="${SELF[$phase]}" -v b="${SERVER[$phase]}" -v c="${PLAYER[$phase]}" -v d="${XSERVER[$phase]}" \
      'BEGIN { printf "%.2f", a + b + c + d }')
  done

  printf '\nOn %s, Zentrel with its launch defaults and the popover open. CPU in %% of one core,\n' "$BENCH_SOUND_SERVER"
  printf 'medians of %d rounds of %d s; the server, player and X server columns are what the phase adds\n' \
    "$BENCH_ROUNDS" "$BENCH_SECONDS"
  printf 'to the player-alone baseline (server %.2f, player %.2f, X server %.2f).\n\n' \
    "$(bench_median baseline server)" "$(bench_median baseline player)" "$(bench_median baseline xserver)"
  table_header() {
    printf '| %-30s | %7s | %9s | %9s | %8s | %8s | %8s | %9s |\n' "$1" itself "+ server" "+ player" \
      "+ X" "whole" "alone ÷ cava" "whole ÷ cava's"
    printf '|%s|\n' "--------------------------------|---------|-----------|-----------|----------|----------|----------|-----------"
  }
  table_row() {
    local label=$1 phase=$2 alone whole
    alone=$(ratio "${SELF[$phase]}" "${SELF[cava]}")
    whole=$(ratio "${WHOLE[$phase]}" "${WHOLE[cava]}")
    [[ $phase == cava ]] && alone=- whole=-
    printf '| %-30s | %7.2f | %+9.2f | %+9.2f | %+8.2f | %8.2f | %8s | %9s |\n' "$label" "${SELF[$phase]}" \
      "${SERVER[$phase]}" "${PLAYER[$phase]}" "${XSERVER[$phase]}" "${WHOLE[$phase]}" "$alone" "$whole"
  }
  table_header visualizer
  for phase in "${VISUALIZERS[@]}"; do table_row "$phase" "$phase"; done
  table_row "cava, 60 fps" cava
  printf '\nWhat each window adds (default visualizer, Tone):\n\n'
  table_header "windows shown"
  for phase in "${WINDOW_PHASES[@]}" Tone paused; do table_row "${PHASE_LABEL[$phase]}" "$phase"; done
  printf '| %-30s | %7.2f | %9s | %9s | %8s | %8s | %8s | %9s |\n' "${PHASE_LABEL[idle]}" "${CPU[idle]}" - - - - - -
  printf '\nPeak resident %s MB visualizing, %s MB without a player\n\n' \
    "$(awk -v k="$PEAK_VISUALIZING" 'BEGIN { printf "%.1f", k / 1024 }')" "$(awk -v k="$PEAK_IDLE" 'BEGIN { printf "%.1f", k / 1024 }')"
  for phase in "${VISUALIZERS[@]}"; do
    target "$phase: the whole system at most $WHOLE_SHARE_OF_CAVA of cava's (${WHOLE[$phase]} % <= $WHOLE_SHARE_OF_CAVA × ${WHOLE[cava]} %)" \
      "${WHOLE[$phase]} <= $WHOLE_SHARE_OF_CAVA * ${WHOLE[cava]}"
    target "$phase: Zentrel alone at most $ALONE_SHARE_OF_CAVA of cava (${SELF[$phase]} % <= $ALONE_SHARE_OF_CAVA × ${SELF[cava]} %)" \
      "${SELF[$phase]} <= $ALONE_SHARE_OF_CAVA * ${SELF[cava]}"
  done
  target "Zentrel with the player paused and the visualizer off under $IDLE_CPU_LIMIT % of one core (${SELF[paused]} %)" \
    "${SELF[paused]} < $IDLE_CPU_LIMIT"
  target "Zentrel without a player under $IDLE_CPU_LIMIT % of one core (${CPU[idle]} %)" "${CPU[idle]} < $IDLE_CPU_LIMIT"
  target "Zentrel stays within $RSS_LIMIT_MB MB resident" \
    "$PEAK_VISUALIZING / 1024 <= $RSS_LIMIT_MB && $PEAK_IDLE / 1024 <= $RSS_LIMIT_MB"
fi

SHORT=${TRACK_LENGTHS[0]} LONG=${TRACK_LENGTHS[1]}
printf '\nTrack length (launch defaults, Tone, popover open), CPU in %% of one core, medians of %d rounds:\n\n' "$BENCH_ROUNDS"
printf '| %-12s | %7s | %8s |\n' track itself "X server"
printf '|%s|\n' "--------------|---------|----------"
for length in "${TRACK_LENGTHS[@]}"; do
  printf '| %-12s | %7.2f | %8.2f |\n' "$length s" "$(bench_median "track$length" self)" "$(bench_median "track$length" xserver)"
done
SHORT_SELF=$(bench_median "track$SHORT" self) LONG_SELF=$(bench_median "track$LONG" self)
printf '| %-12s | %7s | %8s |\n\n' "$SHORT s ÷ $LONG s" "$(ratio "$SHORT_SELF" "$LONG_SELF")" \
  "$(ratio "$(bench_median "track$SHORT" xserver)" "$(bench_median "track$LONG" xserver)")"
target "Zentrel on a $SHORT-s track at most $TRACK_LENGTH_SHARE × its CPU on a $LONG-s track ($SHORT_SELF % <= $TRACK_LENGTH_SHARE × $LONG_SELF %)" \
  "$SHORT_SELF <= $TRACK_LENGTH_SHARE * $LONG_SELF"
exit "$failed"
