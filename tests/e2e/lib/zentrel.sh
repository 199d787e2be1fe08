# Zentrel in the end-to-end world: starting and stopping the program under test, the checks that
# cases make, what the cases read of its windows and logs, and their clicks. Sourced by run.sh and
# the benches after world.sh.

E2E_PASSED=0
E2E_FAILED=0
# How long a case lets the program settle before it checks that something did not happen.
E2E_SETTLE=${E2E_SETTLE:-1.5}

# e2e_check DESCRIPTION COMMAND [ARGS...]: one line, "ok DESCRIPTION" or "FAIL DESCRIPTION", with
# what the command said on failure indented below it. The command runs in this shell, so what it
# exports (a player's bus name, a spawned process) stays known to the steps after it.
e2e_check() {
  local what=$1 said="$WORLD_STATE/check.out"
  shift
  if "$@" >"$said" 2>&1; then
    echo "ok $what"
    E2E_PASSED=$((E2E_PASSED + 1))
  else
    echo "FAIL $what"
    sed 's/^/  /' "$said"
    E2E_FAILED=$((E2E_FAILED + 1))
  fi
  rm -f "$said"
  return 0
}

# e2e_require DESCRIPTION COMMAND [ARGS...]: a step the rest of the case depends on; counts as a
# failed check and answers non-zero when it does not succeed, so the case can return early.
e2e_require() {
  local before=$E2E_FAILED
  e2e_check "$@"
  ((E2E_FAILED == before))
}

# zentrel_program_argument ARGUMENT...: sets ZENTREL to the program under test, a script's one
# argument, or prints the script's usage and exits.
zentrel_program_argument() {
  if (($# != 1)) || [[ ! -x "$1" ]]; then
    echo "usage: $0 PATH_TO_ZENTREL" >&2
    exit 2
  fi
  ZENTREL=$(realpath "$1")
}

# Starts the program under test ($ZENTREL) in the world and returns once it is on the session bus,
# which it joins before it finishes launching.
zentrel_start() {
  world_spawn zentrel "$ZENTREL" || return 1
  local pid=$WORLD_LAST_PID
  WORLD_WAIT_FOR=zentrel world_wait_until "$WORLD_TIMEOUT" "zentrel to join the session bus" \
    _e2e_on_bus "$pid"
}

_e2e_on_bus() {
  local name
  for name in $(world_bus_names | grep '^:'); do
    [[ "$(world_bus_name_pid "$name")" == "$1" ]] && return 0
  done
  return 1
}

zentrel_stop() {
  world_kill zentrel
}

# zentrel_hand_over NAME [ARGUMENT...]: the program started again while it runs, as the world's
# process NAME, hands over to the running one and ends by itself, successfully, within the wait
# bound.
zentrel_hand_over() {
  local name=$1
  shift
  world_spawn "$name" "$ZENTREL" "$@" || return 1
  local pid=$WORLD_LAST_PID status
  world_wait_until "$WORLD_TIMEOUT" "$name to end" _e2e_ended "$name" || return 1
  wait "$pid"
  status=$?
  ((status == 0)) || { echo "$name exited with $status" >&2; return 1; }
}

_e2e_ended() {
  ! world_pid "$1" >/dev/null
}

# The settings the program starts with, as its defaults file holds them: a JSON object of keys and
# values. Write it before zentrel_start.
zentrel_write_defaults() {
  mkdir -p "$XDG_CONFIG_HOME/zentrel" && printf '%s\n' "$1" >"$XDG_CONFIG_HOME/zentrel/defaults.json"
}

# Ids of the shown windows titled exactly TITLE.
e2e_shown_windows() {
  xdotool search --onlyvisible --name "^$1\$" 2>/dev/null
}

# "X Y W H" of window ID on the screen.
e2e_window_frame() {
  local info
  info=$(xwininfo -id "$1") || return 1
  awk -F: '/Absolute upper-left X/ { x = $2 } /Absolute upper-left Y/ { y = $2 } /^ *Width/ { w = $2 }
           /^ *Height/ { h = $2 } END { printf "%d %d %d %d\n", x, y, w, h }' <<<"$info"
}

# "X Y W H" of the shown window titled TITLE; fails when none or more than one is shown.
e2e_window_geometry() {
  local ids count
  ids=$(e2e_shown_windows "$1")
  count=$(grep -c . <<<"$ids")
  if ((count != 1)); then
    echo "$count windows titled '$1' are shown" >&2
    return 1
  fi
  e2e_window_frame "$ids"
}

# e2e_window_point WINDOW X Y: prints "X Y" on the screen of the point X Y of WINDOW, counted from
# its top left corner. WINDOW is the title of the one shown window so titled, or a window id, by
# which the cases know the popover.
e2e_window_point() {
  local frame x y w h
  if [[ "$1" =~ ^(0x[0-9a-fA-F]+|[0-9]+)$ ]]; then
    frame=$(e2e_window_frame "$1") || return 1
  else
    frame=$(e2e_window_geometry "$1") || return 1
  fi
  read -r x y w h <<<"$frame"
  echo $((x + $2)) $((y + $3))
}

# e2e_point_at WINDOW X Y: the pointer moved to that point of WINDOW (as for e2e_window_point),
# returning once it has arrived there.
e2e_point_at() {
  local point
  point=$(e2e_window_point "$@") || return 1
  xdotool mousemove --sync $point
}

# e2e_click_in WINDOW X Y: a left click at that point of WINDOW, made once the pointer has arrived
# there.
e2e_click_in() {
  e2e_point_at "$@" && xdotool click 1
}

_e2e_geometry_is() {
  [[ "$(e2e_window_geometry "$1" 2>/dev/null)" == "$2" ]]
}

# e2e_window_at TITLE "X Y W H": the window is shown at that frame (in X's coordinates, origin top
# left) within the wait bound.
e2e_window_at() {
  if ! world_wait_until "$WORLD_TIMEOUT" "'$1' at $2" _e2e_geometry_is "$1" "$2"; then
    echo "expected '$1' at $2, found: $(e2e_window_geometry "$1" 2>&1)" >&2
    return 1
  fi
}

_e2e_none_shown() {
  [[ -z "$(e2e_shown_windows "$1")" ]]
}

# No window titled TITLE is shown, now and after the program has had time to settle.
e2e_no_window() {
  _e2e_none_shown "$1" || { echo "'$1' is shown" >&2; return 1; }
  sleep "$E2E_SETTLE"
  _e2e_none_shown "$1" || { echo "'$1' is shown after ${E2E_SETTLE}s" >&2; return 1; }
}

# The window titled TITLE closes within the wait bound.
e2e_window_closes() {
  world_wait_until "$WORLD_TIMEOUT" "'$1' to close" _e2e_none_shown "$1"
}

# e2e_window_picture TITLE OPERATION...: what convert prints when it applies the OPERATIONs (and
# output) to what the screen shows inside the shown window titled TITLE.
e2e_window_picture() {
  local geometry x y w h shot
  geometry=$(e2e_window_geometry "$1") || return 1
  read -r x y w h <<<"$geometry"
  shift
  shot="$WORLD_STATE/shot-$RANDOM.png"
  world_screenshot "$shot" || return 1
  convert "$shot" -crop "${w}x${h}+${x}+${y}" +repage "$@"
  local status=$?
  rm -f "$shot"
  return "$status"
}

# e2e_window_pixels TITLE AREA CONDITION: how many pixels of AREA (WxH+X+Y) of the shown window
# titled TITLE meet the fx CONDITION.
e2e_window_pixels() {
  e2e_window_picture "$1" -crop "$2" +repage -fx "$3" -format '%[fx:round(mean*w*h)]' info:
}

# The brightest channel value (0-255) on the screen inside the shown window titled TITLE. A clear
# window shows black where it draws nothing: the world has no compositor.
e2e_window_brightness() {
  e2e_window_picture "$1" -separate -evaluate-sequence max -format '%[fx:round(maxima*255)]' info:
}

_e2e_brightness_above() {
  local value
  value=$(e2e_window_brightness "$1") || return 1
  ((value > $2))
}

# The window titled TITLE shows something (a pixel brighter than black) within the wait bound.
e2e_window_shows_content() {
  world_wait_until "$WORLD_TIMEOUT" "'$1' to show content" _e2e_brightness_above "$1" 0 ||
    { echo "'$1' stays black" >&2; return 1; }
}

# e2e_window_shows_content_within SECONDS TITLE: as e2e_window_shows_content, with its own bound.
e2e_window_shows_content_within() {
  WORLD_TIMEOUT=$1 e2e_window_shows_content "$2"
}

_e2e_log_has() {
  grep -qF -- "$2" "$WORLD_STATE/logs/$1"
}

# e2e_log_shows FILE TEXT: the world's log FILE holds TEXT within the wait bound.
e2e_log_shows() {
  world_wait_until "$WORLD_TIMEOUT" "'$2' in $1" _e2e_log_has "$1" "$2" ||
    { echo "last lines of $1: $(tail -n 20 "$WORLD_STATE/logs/$1")" >&2; return 1; }
}

# e2e_zentrel_logs TEXT: Zentrel's log holds TEXT, within the wait bound.
e2e_zentrel_logs() {
  e2e_log_shows zentrel.err "$1"
}

# e2e_zentrel_logged_once TEXT: exactly one line of Zentrel's log holds TEXT.
e2e_zentrel_logged_once() {
  local count
  count=$(grep -cF -- "$1" "$WORLD_STATE/logs/zentrel.err")
  ((count == 1)) || { echo "logged $count times: $1" >&2; return 1; }
}

_e2e_blank() {
  ! _e2e_brightness_above "$1" 0
}

# The window titled TITLE is still shown but draws nothing, within the wait bound.
e2e_window_blank() {
  world_wait_until "$WORLD_TIMEOUT" "'$1' to draw nothing" _e2e_blank "$1" ||
    { echo "'$1' still shows content (brightest channel $(e2e_window_brightness "$1" 2>&1))" >&2; return 1; }
}

# A digest of what the shown window titled TITLE shows on the screen.
e2e_window_digest() {
  local pixels
  pixels=$(e2e_window_picture "$1" -depth 8 rgb:- | md5sum) || return 1
  echo "$pixels"
}

_e2e_window_moved() {
  local first second
  first=$(e2e_window_digest "$1") || return 1
  sleep 0.3
  second=$(e2e_window_digest "$1") || return 1
  [[ "$first" != "$second" ]]
}

# Two screenshots of the window titled TITLE, taken apart, differ within the wait bound: it follows
# the sound rather than standing still.
e2e_window_moves() {
  world_wait_until "$WORLD_TIMEOUT" "'$1' to change" _e2e_window_moved "$1" ||
    { echo "'$1' shows the same picture" >&2; return 1; }
}

# "FIRST LAST": the columns, counted from the left edge of the shown window titled TITLE, in which
# the lit pixels (anything brighter than black) reach highest; bars drawn up from the bottom edge
# make such columns.
e2e_highest_columns() {
  local geometry x y w h
  geometry=$(e2e_window_geometry "$1") || return 1
  read -r x y w h <<<"$geometry"
  e2e_window_picture "$1" -colorspace gray -threshold 0 -scale "${w}x1!" -depth 16 txt:- | awk -F'[,:() ]+' '
      /^[0-9]/ { lit[$1] = $4; if ($4 > top) top = $4 }
      END {
        if (top == 0) exit 1
        first = -1
        for (col = 0; col in lit; col++) if (lit[col] == top) { if (first < 0) first = col; last = col }
        print first, last
      }'
}

# _e2e_highest_within TITLE FIRST LAST: the highest lit columns of the window lie within FIRST..LAST.
_e2e_highest_within() {
  local columns first last
  columns=$(e2e_highest_columns "$1") || return 1
  read -r first last <<<"$columns"
  ((first >= $2 && last <= $3))
}

# e2e_window_property TITLE PROPERTY: the property of the shown window titled TITLE, as xprop
# prints it.
e2e_window_property() {
  local ids
  ids=$(e2e_shown_windows "$1")
  [[ -n "$ids" ]] || { echo "no window titled '$1' is shown" >&2; return 1; }
  xprop -id "$(head -n 1 <<<"$ids")" "$2"
}

# e2e_window_has_standard_icon TITLE: the window sets no icon of its own, so the desktop shows its
# standard one; the window manager may have put its default icon there, the same as on the panels.
e2e_window_has_standard_icon() {
  local icon standard
  icon=$(e2e_window_property "$1" _NET_WM_ICON) || return 1
  [[ "$icon" == *"not found"* ]] && return 0
  standard=$(xprop -name zentrel-world-panel-top _NET_WM_ICON) || return 1
  [[ "${icon#*=}" == "${standard#*=}" ]] || { echo "$icon" | head -n 3 >&2; return 1; }
}

# e2e_window_property_has TITLE PROPERTY TEXT: that property mentions TEXT.
e2e_window_property_has() {
  local value
  value=$(e2e_window_property "$1" "$2") || return 1
  [[ "$value" == *"$3"* ]] || { echo "$value" >&2; return 1; }
}
