#!/usr/bin/env bash
# Proves the end-to-end world: starts it, checks every peer, stops it, and checks that nothing it
# started is left. One line per check; exits non-zero when any check fails.
set -uo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/world.sh"

passed=0
failed=0

check() {
  local what=$1
  shift
  if "$@"; then
    echo "ok $what"
    passed=$((passed + 1))
  else
    echo "FAIL $what"
    failed=$((failed + 1))
  fi
}

equals() {
  [[ "$1" == "$2" ]] || { echo "  expected '$2', got '$1'" >&2; return 1; }
}

# between VALUE LOW HIGH, for decimals
between() {
  awk -v v="$1" -v lo="$2" -v hi="$3" 'BEGIN { exit !(v != "" && v + 0 >= lo && v + 0 <= hi) }' ||
    { echo "  expected $2..$3, got '$1'" >&2; return 1; }
}

inside_world() {
  local name
  for name in HOME XDG_RUNTIME_DIR XDG_CONFIG_HOME XAUTHORITY DBUS_SESSION_BUS_ADDRESS PULSE_SERVER \
    PULSE_CLIENTCONFIG PULSE_COOKIE; do
    [[ "${!name}" == *"$WORLD_STATE"* ]] || { echo "  $name=${!name} is outside the world" >&2; return 1; }
  done
  for name in SESSION_MANAGER AT_SPI_BUS_ADDRESS PULSE_SOURCE WAYLAND_DISPLAY; do
    [[ ! -v "$name" ]] || { echo "  $name=${!name} leads out of the world" >&2; return 1; }
  done
}

elapsed_since() {
  awk -v a="${1/,/.}" -v b="${EPOCHREALTIME/,/.}" 'BEGIN { printf "%.2f", b - a }'
}

recorded_pids() {
  local file
  for file in "$WORLD_STATE"/pids/*; do
    cut -d' ' -f1 "$file"
  done
}

none_alive() {
  local pid alive=""
  for pid in "$@"; do
    [[ -d "/proc/$pid" && "$(cut -d' ' -f3 "/proc/$pid/stat" 2>/dev/null)" != Z ]] && alive+=" $pid"
  done
  [[ -z "$alive" ]] || { echo "  still running:$alive" >&2; return 1; }
}

no_marked_process() {
  local mark=$1 left
  left=$(grep -lzxF "ZENTREL_WORLD_MARK=$mark" /proc/[0-9]*/environ 2>/dev/null)
  [[ -z "$left" ]] || { echo "  marked processes left: $left" >&2; return 1; }
}

# hears SOURCE LOW HIGH [FREQUENCY_LOW FREQUENCY_HIGH]: one capture's level (and rough frequency)
# lies in range; leaves them in rms and frequency.
hears() {
  rms="" frequency=""
  read -r rms frequency < <(world_capture_level "$1")
  between "$rms" "$2" "$3" 2>/dev/null || return 1
  (($# < 5)) || between "$frequency" "$4" "$5" 2>/dev/null
}

shows_pixel() {
  world_screenshot "$WORLD_STATE/pixel.png" && [[ "$(world_pixel "$WORLD_STATE/pixel.png" "$1" "$2")" == "$3" ]]
}

quietly() {
  "$@" >/dev/null 2>&1
}

window_absent() {
  ! world_wait_window "$1" 1 2>/dev/null
}

# As a desktop session would have them, to prove the world hides and then restores them.
export SESSION_MANAGER=local/selftest:@/tmp/.ICE-unix/0 PULSE_SOURCE=users_own_microphone
original="${DISPLAY-unset} $HOME $SESSION_MANAGER $PULSE_SOURCE"

# --- start
started_at=$EPOCHREALTIME
if ! world_start; then
  echo "FAIL world starts"
  echo "0 passed, 1 failed"
  exit 1
fi
check "world up in $(elapsed_since "$started_at") s (bus, display, sound)" true
state=$WORLD_STATE
check "environment points into the world" inside_world

# --- display
check "display $DISPLAY answers xdpyinfo" quietly xdpyinfo
check "screen is 1512x982" equals "$(xdpyinfo | sed -n 's/^ *dimensions: *\([0-9x]*\) pixels.*/\1/p')" 1512x982
check "work area reads back menu bar 25 and dock 74 at the bottom" equals "$(world_workarea)" "0 25 1512 883"
world_set_dock left 74
check "work area models a dock on the left" equals "$(world_workarea)" "74 25 1438 957"
world_set_dock right 74
check "work area models a dock on the right" equals "$(world_workarea)" "0 25 1438 957"
world_set_workarea 0 25 1512 883
check "work area back to the start" equals "$(world_workarea)" "0 25 1512 883"
check "a window manager runs" _world_window_manager_running
check "the window manager publishes the work area" \
  quietly grep -q _NET_WORKAREA <<<"$(xprop -root -notype _NET_SUPPORTED)"

shot="$WORLD_STATE/shot.png"
check "screenshot of the root window" world_screenshot "$shot"
check "screenshot is 1512x982" equals "$(identify -format '%wx%h' "$shot" 2>/dev/null)" 1512x982
check "desktop is black without a compositor" equals "$(world_pixel "$shot" 700 500)" "0,0,0"
xdotool mousemove 700 970 click 1
check "a click on the dock strip reaches the stand-in panel" world_wait_until 5 "the panel's click" \
  grep -q "^click bottom 700 970$" "$WORLD_STATE/logs/panel.out"
check "compositor starts" world_start_compositor
world_spawn probe_window xmessage -geometry 300x100+100+200 -title zentrel_probe_window probe
# The window manager puts its frame where the window asks to be, so the window itself sits inside it.
check "size of a named window" equals "$(world_window_geometry zentrel_probe_window | cut -d' ' -f3-)" "300 100"
check "compositor paints its backdrop around a window" world_wait_until 10 "the backdrop" shows_pixel 700 500 "128,128,128"
world_kill probe_window
check "waiting for a missing window times out" window_absent no_such_window

# --- bus
check "session bus answers" world_bus_has_name org.freedesktop.DBus

# --- sound
check "source \"Built-in Microphone\" is listed" equals "$(world_source_description "$WORLD_MIC")" "Built-in Microphone"
check "the microphone is the default source" equals "$(world_default_source)" "$WORLD_MIC"
other=$(world_add_other_source "Studio Microphone")
check "a second source is listed" equals "$(world_source_description "$other")" "Studio Microphone"
world_set_default_source "$other"
check "the second source can be made default" equals "$(world_default_source)" "$other"
world_set_default_source "$WORLD_MIC"

# --- player
started_at=$EPOCHREALTIME
if world_start_player "Test Tone" "Zentrel World" "Sine Waves" 600; then
  check "player on the bus as $WORLD_PLAYER_BUS_NAME in $(elapsed_since "$started_at") s" true
else
  check "player starts" false
fi
check "PlaybackStatus is Playing" equals "$(world_player_status)" Playing
check "Metadata title" equals "$(world_player_metadata xesam:title)" "Test Tone"
check "Metadata artist" equals "$(world_player_metadata xesam:artist)" "Zentrel World"
check "Metadata album" equals "$(world_player_metadata xesam:album)" "Sine Waves"
check "Metadata length is 600 s" equals "$(world_player_metadata mpris:length)" 600000000

# Playing is reported before the first buffers reach the sink, and a pause leaves a buffered tail:
# each level is awaited over several one-second captures.
check "microphone carries the 440 Hz tone" world_wait_until 10 "the tone" hears "$WORLD_MIC" 0.1 1 430 450
echo "  heard rms $rms at $frequency Hz" >&2
check "the second source is silent" world_wait_until 10 "silence" hears "$other" 0 0.01
world_mpris_call Pause
check "Pause over MPRIS" world_wait_until 5 "Paused" _world_player_is Paused
check "microphone is silent while paused" world_wait_until 10 "silence" hears "$WORLD_MIC" 0 0.01

player_pid=$(world_pid player)
check "player stops and leaves the bus" world_stop_player
check "player process is gone" none_alive "$player_pid"

# --- stop
mapfile -t pids < <(recorded_pids)
stopped_at=$EPOCHREALTIME
check "world stops cleanly" world_stop
check "world stopped in $(elapsed_since "$stopped_at") s" true
check "no process the world started is left (${#pids[@]} recorded)" none_alive "${pids[@]}"
check "no process carries the world's mark" no_marked_process "$state"
check "state folder removed" test ! -e "$state"
check "environment restored" equals "${DISPLAY-unset} $HOME $SESSION_MANAGER $PULSE_SOURCE" "$original"

# --- traps: a script that exits or is terminated with the world up leaves nothing behind
trap_script='
  source "$1/world.sh"
  world_start || exit 9
  world_start_player >/dev/null || exit 9
  echo "$WORLD_STATE"
  for f in "$WORLD_STATE"/pids/*; do cut -d" " -f1 "$f"; done
  echo ready
  [[ $2 == exit ]] && exit 3
  while :; do sleep 0.1; done'
out=$(bash -c "$trap_script" trap_exit "$here" exit)
code=$?
mapfile -t lines <<<"$out"
check "exit keeps the script's status ($code)" equals "$code" 3
check "exit trap stops the world" none_alive "${lines[@]:1:${#lines[@]}-2}"
check "exit trap leaves no marked process" no_marked_process "${lines[0]}"

fifo=$(mktemp -u)
mkfifo "$fifo"
bash -c "$trap_script" trap_term "$here" term >"$fifo" &
child=$!
mapfile -t lines < <(timeout 20 sed '/^ready$/q' "$fifo")
rm -f "$fifo"
kill -TERM "$child"
wait "$child"
code=$?
check "TERM ends the script with 143 ($code)" equals "$code" 143
check "TERM trap stops the world" none_alive "${lines[@]:1:${#lines[@]}-2}"
check "TERM trap leaves no marked process" no_marked_process "${lines[0]}"

echo "$passed passed, $failed failed"
((failed == 0))
