# The end-to-end world: real peers on this machine, private to one test run. Source it from bash.
#
#   world_start            a session bus, Xvfb (1512x982x24) managed by openbox, stand-in panels for
#                          a menu bar of 25 and a dock of 74 at the bottom (doubles/panel.py, which
#                          logs clicks), PulseAudio with "Built-in Microphone"; exports the world's
#                          environment and stops it all on EXIT, INT and TERM
#   world_stop             stops every process the world started, by pid; restores the environment
#   world_start_compositor                      xcompmgr, so that clear windows show what is beneath
#   world_start_player [TITLE] [ARTIST] [ALBUM] [SECONDS]    mpv with MPRIS, playing a tone
#   world_start_playlist SECONDS "TITLE|ARTIST|ALBUM"...     mpv playing one tone per track
#   world_stop_player      (the player's bus name is in WORLD_PLAYER_BUS_NAME, its JSON IPC socket
#                          in WORLD_PLAYER_IPC)
#   world_player_status | world_player_metadata KEY | world_mpris_property NAME | world_mpris_call METHOD
#   world_bus_names | world_bus_has_name NAME | world_bus_name_pid NAME
#   world_set_workarea X Y W H | world_set_dock EDGE SIZE [MENU_BAR] | world_workarea
#   world_add_other_source [DESCRIPTION] [NAME] | world_set_default_source NAME | world_default_source
#   world_capture_level [SOURCE] [SECONDS]      prints "RMS FREQUENCY"
#   world_screenshot FILE | world_pixel FILE X Y (prints R,G,B)
#   world_wait_window NAME_OR_ID [SECONDS] | world_window_geometry NAME_OR_ID (prints X Y W H)
#   world_spawn NAME COMMAND...                 starts a program of the test, stopped with the world;
#                                               its pid is in WORLD_LAST_PID, its output in
#                                               $WORLD_STATE/logs/NAME.out and NAME.err
#   world_pid NAME | world_kill NAME | world_wait_until SECONDS WHAT COMMAND...
#   world_cpu_ticks PID                         its user and system time, in clock ticks
#   world_bounded SECONDS SCRIPT [ARGS...]     runs the script again under that time limit, once
#
# Every wait is bounded by WORLD_TIMEOUT seconds (20); a process that ignores TERM is killed after
# WORLD_STOP_TIMEOUT seconds (3). WORLD_KEEP_STATE=1 keeps the state folder and its logs.
# The peers are children of the sourcing shell: a bare `wait` there waits for them forever, so wait
# for a pid (`wait "$pid"`) instead; and call world_spawn and the start functions directly, not in
# $(...), where what they start and record would belong to a subshell.

WORLD_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$WORLD_DIR/lib/process.sh"
source "$WORLD_DIR/lib/display.sh"
source "$WORLD_DIR/lib/bus.sh"
source "$WORLD_DIR/lib/sound.sh"
source "$WORLD_DIR/lib/player.sh"

: "${WORLD_TIMEOUT:=20}"
: "${WORLD_STOP_TIMEOUT:=3}"

# Everything through which a program could reach the user's own session, and what the world sets.
_WORLD_ENVIRONMENT=(
  HOME XDG_RUNTIME_DIR XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME
  XDG_SESSION_TYPE XDG_CURRENT_DESKTOP XDG_SESSION_DESKTOP DESKTOP_SESSION SESSION_MANAGER
  WAYLAND_DISPLAY DISPLAY XAUTHORITY DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
  PULSE_SERVER PULSE_CLIENTCONFIG PULSE_COOKIE PULSE_RUNTIME_PATH PULSE_STATE_PATH
  PULSE_SINK PULSE_SOURCE
  QT_QPA_PLATFORM QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS
  WORLD_STATE WORLD_PLAYER_BUS_NAME WORLD_PLAYER_IPC
)
# What the world sets is exported by the start functions; the rest of that list is unset, so that
# nothing reaches the user's session manager, accessibility bus, desktop theme or chosen devices.
_WORLD_UNSET=(
  XDG_CURRENT_DESKTOP XDG_SESSION_DESKTOP DESKTOP_SESSION SESSION_MANAGER WAYLAND_DISPLAY DISPLAY
  DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS PULSE_SINK PULSE_SOURCE QT_QPA_PLATFORMTHEME
  QT_STYLE_OVERRIDE QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS
)

world_start() {
  if [[ -n "${WORLD_STATE:-}" ]]; then
    echo "world: already running in $WORLD_STATE" >&2
    return 1
  fi
  _world_save_environment
  local state
  state=$(mktemp -d "${TMPDIR:-/tmp}/zentrel-world.XXXXXX") || return 1
  # Unix socket paths are limited to 107 bytes; the longest one is run/pulse/native.
  if ((${#state} > 80)); then
    echo "world: state folder path $state is too long for its sockets; set a shorter TMPDIR" >&2
    rm -rf "$state"
    return 1
  fi
  export WORLD_STATE=$state
  WORLD_SPAWN_COUNT=0
  _world_set_traps
  mkdir -p "$state"/{pids,logs,run,home,config,data,cache,local-state}
  chmod 700 "$state/run"
  export HOME="$state/home" XDG_RUNTIME_DIR="$state/run" XDG_CONFIG_HOME="$state/config"
  export XDG_DATA_HOME="$state/data" XDG_CACHE_HOME="$state/cache" XDG_STATE_HOME="$state/local-state"
  export XDG_SESSION_TYPE=x11 QT_QPA_PLATFORM=xcb
  unset "${_WORLD_UNSET[@]}"

  # The bus comes first so that no later peer ever falls back to autolaunching one.
  if _world_start_bus && _world_start_display && _world_start_window_manager && _world_start_panels && world_set_dock bottom 74 && _world_start_sound; then
    return 0
  fi
  echo "world: could not start; stopping what did start" >&2
  WORLD_KEEP_STATE=1 world_stop
  return 1
}

world_stop() {
  [[ -n "${WORLD_STATE:-}" ]] || return 0
  local state=$WORLD_STATE status=0 file pid started name
  # Newest first: a test's programs, then the player, the sound server, the display, the bus.
  for file in $(ls -r "$state/pids"); do
    read -r pid started <"$state/pids/$file"
    name=${file#*-}
    _world_kill "$pid" "$started" "$name" || {
      echo "world: could not stop $name (pid $pid)" >&2
      status=1
    }
    rm -f "$state/pids/$file"
  done
  # A child that outlived its recorded parent is still ours: it carries the world's mark.
  for pid in $(world_marked_pids); do
    started=$(_world_start_time "$pid") || continue
    echo "world: pid $pid ($(cat "/proc/$pid/comm" 2>/dev/null)) was left behind; stopping it" >&2
    _world_kill "$pid" "$started" leftover
    status=1
  done
  _world_restore_environment
  _world_restore_traps
  if [[ "${WORLD_KEEP_STATE:-0}" == 1 || $status != 0 ]]; then
    echo "world: state and logs kept in $state" >&2
  else
    rm -rf "$state"
  fi
  return "$status"
}

_world_save_environment() {
  declare -gA _WORLD_SAVED=()
  local name
  for name in "${_WORLD_ENVIRONMENT[@]}"; do
    if [[ -v "$name" ]]; then
      _WORLD_SAVED[$name]="set:${!name}"
    else
      _WORLD_SAVED[$name]=unset
    fi
  done
}

_world_restore_environment() {
  local name value
  for name in "${_WORLD_ENVIRONMENT[@]}"; do
    value=${_WORLD_SAVED[$name]:-unset}
    if [[ "$value" == set:* ]]; then
      export "$name=${value#set:}"
    else
      unset "$name"
    fi
  done
}

# The caller's own traps still run, after the world has stopped.
_world_set_traps() {
  _WORLD_SAVED_TRAPS=$(trap -p EXIT INT TERM)
  local exit_trap int_trap term_trap
  exit_trap=$(_world_trap_command EXIT)
  int_trap=$(_world_trap_command INT)
  term_trap=$(_world_trap_command TERM)
  trap "world_stop; ${exit_trap:-:}" EXIT
  trap "world_stop; ${int_trap:-exit 130}" INT
  trap "world_stop; ${term_trap:-exit 143}" TERM
}

_world_trap_command() {
  local line
  line=$(trap -p "$1")
  [[ -n "$line" ]] || return 0
  eval "set -- $line"
  printf '%s' "$3"
}

_world_restore_traps() {
  trap - EXIT INT TERM
  eval "$_WORLD_SAVED_TRAPS"
}
