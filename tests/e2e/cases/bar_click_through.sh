# The Dock-bar and progress-bar windows take the pointer only where a control shows; a click
# anywhere else reaches the panel below, which the world's stand-in logs. The bottom bar lies at
# 0,910 (1512 x 72) over the 74-pixel dock panel at 0,908; the progress bar at 0,871 (1512 x 39).

_E2E_THROUGH_BAR="Zentrel Dock Bar"
_E2E_THROUGH_PROGRESS="Zentrel Progress Bar"
# The next button's centre in the bar (see bottom_controls), and a point over the middle of the dock
# where nothing but the clear bar lies.
_E2E_THROUGH_NEXT="513 27"
_E2E_THROUGH_EMPTY="1000 40"

_e2e_through_panel_clicks() {
  grep -c '^click bottom ' "$WORLD_STATE/logs/panel.out"
}

# _e2e_through_panel_logs X Y: the panel logged a click at that point of the screen.
_e2e_through_panel_logs() {
  world_wait_until "$WORLD_TIMEOUT" "the panel to log a click at $1,$2" \
    grep -qx "click bottom $1 $2" "$WORLD_STATE/logs/panel.out" ||
    { echo "the panel logged: $(grep click "$WORLD_STATE/logs/panel.out" | tail -n 3)" >&2; return 1; }
}

_e2e_through_panel_logged_none_since() {
  sleep "$E2E_SETTLE"
  local now
  now=$(_e2e_through_panel_clicks)
  ((now == $1)) || { echo "the panel logged $((now - $1)) clicks: $(tail -n 1 "$WORLD_STATE/logs/panel.out")" >&2; return 1; }
}

# _e2e_through_pointer_window_is TITLE X Y: the window that takes a click at that point of the
# window titled TITLE is that window (or the window manager's frame around it).
_e2e_through_pointer_window_is() {
  local point under id
  point=$(e2e_window_point "$@") || return 1
  id=$(e2e_shown_windows "$1" | head -n 1)
  under=$(xdotool mousemove $point sleep 0.1 getmouselocation --shell | sed -n 's/^WINDOW=//p')
  [[ "$under" == "$id" || "$(_e2e_through_frame_of "$id")" == "$under" ]] ||
    { echo "the pointer at $2,$3 of '$1' is over window $under, not $id" >&2; return 1; }
}

# The child of the root window that holds window ID: the window manager's frame, or ID itself.
_e2e_through_frame_of() {
  local id=$1 parent root
  root=$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
  while parent=$(xwininfo -children -id "$id" | sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p') &&
    [[ -n "$parent" && $((parent)) != $((root)) ]]; do
    id=$parent
  done
  echo $((id))
}

_e2e_through_pointer_window_is_not() {
  ! _e2e_through_pointer_window_is "$@" 2>/dev/null
}

case_bar_click_through() {
  e2e_require "mpv plays a playlist of two tones" world_start_playlist 60 \
    "First Tone|Tone Artist|Tone Album" "Second Tone|Tone Artist|Tone Album" || return
  zentrel_write_defaults '{"trackViewSide": "Left of Dock", "showVolumeControl": true, "showDockVisualizer": false,
    "showProgressInDock": false, "showDockTint": false, "showProgressBar": true}'
  e2e_require "zentrel starts" zentrel_start || return
  e2e_require "the bottom Dock-bar window opens" e2e_window_at "$_E2E_THROUGH_BAR" "0 910 1512 72" || return
  e2e_require "the progress-bar window opens" e2e_window_at "$_E2E_THROUGH_PROGRESS" "0 871 1512 39" || return
  # The controls are laid out once the track is known.
  e2e_require "the next button takes the pointer" world_wait_until "$WORLD_TIMEOUT" "the next button" \
    _e2e_through_pointer_window_is "$_E2E_THROUGH_BAR" $_E2E_THROUGH_NEXT || return

  local before
  before=$(_e2e_through_panel_clicks)
  e2e_check "a click on the bar over the middle of the dock is made" \
    e2e_click_in "$_E2E_THROUGH_BAR" $_E2E_THROUGH_EMPTY
  e2e_check "the panel under the bar logs that click" _e2e_through_panel_logs 1000 950

  before=$(_e2e_through_panel_clicks)
  e2e_check "a click on the bar's next button is made" e2e_click_in "$_E2E_THROUGH_BAR" $_E2E_THROUGH_NEXT
  e2e_check "the next button moves mpv to the second tone" \
    world_wait_until "$WORLD_TIMEOUT" "the second tone" world_player_title_is "Second Tone"
  e2e_check "the click on the next button does not reach the panel" _e2e_through_panel_logged_none_since "$before"

  # The progress bar: its seek slider and control bar take the pointer, its 6-pixel margins do not.
  e2e_check "the progress bar's seek slider takes the pointer" \
    _e2e_through_pointer_window_is "$_E2E_THROUGH_PROGRESS" 800 19
  e2e_check "the progress bar's control bar takes the pointer" \
    _e2e_through_pointer_window_is "$_E2E_THROUGH_PROGRESS" 80 19
  e2e_check "the progress bar's margin above the slider lets the pointer through" \
    _e2e_through_pointer_window_is_not "$_E2E_THROUGH_PROGRESS" 800 2

  # A hidden dock: the bar keeps its window but shows nothing, and takes no click at all; its
  # bottom rows lie over the 4-pixel panel, which logs the click.
  world_set_dock bottom 4
  e2e_require "the bar's content hides over the hidden dock" e2e_window_blank "$_E2E_THROUGH_BAR" || return
  e2e_check "a click on the hidden bar's next button is made" e2e_click_in "$_E2E_THROUGH_BAR" 513 70
  e2e_check "the panel under the hidden bar logs it" _e2e_through_panel_logs 513 980
  e2e_check "the hidden bar's next button leaves mpv on the second tone" world_player_title_is "Second Tone"
}
