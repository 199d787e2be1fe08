# The world's X display: Xvfb with a private cookie, the work area on its root window, screenshots
# and window geometry. Sourced by world.sh.

WORLD_SCREEN_WIDTH=1512
WORLD_SCREEN_HEIGHT=982
WORLD_MENU_BAR_HEIGHT=25

_world_start_display() {
  local cookie
  cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
  export XAUTHORITY="$WORLD_STATE/Xauthority"
  (umask 077 && : >"$XAUTHORITY")
  # The server takes every cookie in its file whatever the display, so the entry can name the
  # display before Xvfb has picked one; clients match the number, so it is added again below.
  xauth -q -f "$XAUTHORITY" add :0 MIT-MAGIC-COOKIE-1 "$cookie" || return 1

  # -displayfd lets Xvfb pick a free display itself (no race with another world); -noreset keeps
  # root properties such as the work area when the last client disconnects; -br gives a black
  # desktop instead of a stipple, so screenshots compare.
  world_spawn xvfb Xvfb -displayfd 1 -screen 0 "${WORLD_SCREEN_WIDTH}x${WORLD_SCREEN_HEIGHT}x24" \
    -dpi 96 -br -nolisten tcp -noreset -auth "$XAUTHORITY" || return 1
  WORLD_WAIT_FOR=xvfb world_wait_until "$WORLD_TIMEOUT" "Xvfb to report its display" \
    test -s "$WORLD_STATE/logs/xvfb.out" || return 1
  local number
  number=$(head -n 1 "$WORLD_STATE/logs/xvfb.out")
  export DISPLAY=":$number"
  xauth -q -f "$XAUTHORITY" add "$DISPLAY" MIT-MAGIC-COOKIE-1 "$cookie" || return 1
  WORLD_WAIT_FOR=xvfb world_wait_until "$WORLD_TIMEOUT" "display $DISPLAY to answer" xdpyinfo
}

# world_start_compositor: a compositing manager, as on a desktop. Without one the X server shows the
# clear parts of a translucent window as black; with one they show what lies beneath (xcompmgr's
# own grey backdrop, 128,128,128, once it has a window to compose).
world_start_compositor() {
  if world_pid compositor >/dev/null; then
    return 0
  fi
  world_spawn compositor xcompmgr -n || return 1
  # It announces itself with a window of its own name when it owns the compositing selection.
  WORLD_WAIT_FOR=compositor world_wait_until "$WORLD_TIMEOUT" "the compositor's window" \
    xdotool search --name '^xcompmgr$'
}

# world_pixel FILE X Y: prints the colour of a screenshot's pixel as "R,G,B".
world_pixel() {
  # By path: another program named convert may come first on PATH.
  /usr/bin/convert "$1" -crop "1x1+$2+$3" \
    -format '%[fx:int(255*r+.5)],%[fx:int(255*g+.5)],%[fx:int(255*b+.5)]\n' info:
}

# _world_start_window_manager: openbox, so that stacking, focus, moves and the work area are the
# window manager's, as on a desktop. Its configuration is its own default (HOME is the world's).
_world_start_window_manager() {
  world_spawn window-manager openbox --sm-disable || return 1
  WORLD_WAIT_FOR=window-manager world_wait_until "$WORLD_TIMEOUT" "the window manager to announce itself" \
    _world_window_manager_running
}

_world_window_manager_running() {
  [[ "$(xprop -root -notype _NET_SUPPORTING_WM_CHECK 2>/dev/null)" == *"window id #"* ]]
}

# world_set_workarea X Y W H: the desktop's work area in X coordinates (origin top left). The stand-in
# panels of doubles/panel.py reserve the strips around it and the window manager publishes the
# rest as _NET_WORKAREA, which Qt's xcb platform reads as QScreen::availableGeometry. A click on a
# panel is logged in $WORLD_STATE/logs/panel.out as "click EDGE X Y". The panels are black, or of the
# colour RRGGBB in WORLD_PANEL_COLOUR.
world_set_workarea() {
  (($# == 4)) || { echo "usage: world_set_workarea X Y W H" >&2; return 2; }
  local left=$1 top=$2 right=$((WORLD_SCREEN_WIDTH - $1 - $3)) bottom=$((WORLD_SCREEN_HEIGHT - $2 - $4))
  local colour=${WORLD_PANEL_COLOUR:-}
  _world_workarea_is "$1 $2 $3 $4" && [[ "$colour" == "${_WORLD_PANEL_COLOUR_SHOWN:-}" ]] && return 0
  world_pid panel >/dev/null || { echo "world: the stand-in panels are not running" >&2; return 1; }
  echo "$left $right $top $bottom $colour" >"$WORLD_STATE/run/panel.fifo" || return 1
  _WORLD_PANEL_COLOUR_SHOWN=$colour
  WORLD_WAIT_FOR=panel world_wait_until "$WORLD_TIMEOUT" "the work area $*" \
    _world_workarea_is "$1 $2 $3 $4"
}

_world_start_panels() {
  mkfifo "$WORLD_STATE/run/panel.fifo" || return 1
  world_spawn panel /usr/bin/python3 "$WORLD_DIR/doubles/panel.py" "$WORLD_STATE/run/panel.fifo" || return 1
  WORLD_WAIT_FOR=panel world_wait_until "$WORLD_TIMEOUT" "the panels" \
    grep -q '^ready$' "$WORLD_STATE/logs/panel.out"
}

_world_workarea_is() {
  [[ "$(world_workarea 2>/dev/null)" == "$1" ]]
}

# world_set_dock EDGE SIZE [MENU_BAR]: a menu bar along the top (25 by default) and a dock of SIZE
# on EDGE (bottom, left or right); EDGE none leaves only the menu bar.
world_set_dock() {
  local edge=$1 size=${2:-0} bar=${3:-$WORLD_MENU_BAR_HEIGHT}
  local w=$WORLD_SCREEN_WIDTH h=$((WORLD_SCREEN_HEIGHT - bar))
  case "$edge" in
    bottom) world_set_workarea 0 "$bar" "$w" $((h - size)) ;;
    left) world_set_workarea "$size" "$bar" $((w - size)) "$h" ;;
    right) world_set_workarea 0 "$bar" $((w - size)) "$h" ;;
    none) world_set_workarea 0 "$bar" "$w" "$h" ;;
    *) echo "world_set_dock: edge must be bottom, left, right or none, not '$edge'" >&2; return 2 ;;
  esac
}

# Prints the work area as "X Y W H".
world_workarea() {
  local line
  line=$(xprop -root -notype _NET_WORKAREA) || return 1
  [[ "$line" == *=* ]] || { echo "world: the root window has no work area" >&2; return 1; }
  line=${line#*=}
  line=${line//,/}
  set -- $line
  echo "$1 $2 $3 $4"
}

world_screenshot() {
  (($# == 1)) || { echo "usage: world_screenshot FILE" >&2; return 2; }
  timeout "$WORLD_TIMEOUT" import -window root "$1"
}

# world_wait_window NAME_OR_ID [SECONDS]: prints the id of the window (a number, or the first shown
# window whose name matches the pattern NAME) once it exists. Only shown windows count, since a
# toolkit also names windows that it never maps.
world_wait_window() {
  local what=$1 limit=${2:-$WORLD_TIMEOUT}
  if [[ "$what" =~ ^(0x[0-9a-fA-F]+|[0-9]+)$ ]]; then
    world_wait_until "$limit" "window $what" xwininfo -id "$what" || return 1
    echo "$what"
    return 0
  fi
  world_wait_until "$limit" "a window named '$what'" _world_window_named "$what" || return 1
  _world_window_named "$what"
}

_world_window_named() {
  local ids
  ids=$(xdotool search --onlyvisible --name "$1" 2>/dev/null) || return 1
  [[ -n "$ids" ]] || return 1
  head -n 1 <<<"$ids"
}

# world_window_geometry NAME_OR_ID: prints "X Y W H" of the window on the screen.
world_window_geometry() {
  local id info x y w h
  id=$(world_wait_window "$1") || return 1
  info=$(xwininfo -id "$id") || return 1
  x=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
  y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
  w=$(sed -n 's/^ *Width: *//p' <<<"$info")
  h=$(sed -n 's/^ *Height: *//p' <<<"$info")
  echo "$x $y $w $h"
}
