# The track view and the controls beside a panel that spans the whole bottom edge, thinner than a
# Dock of usual size, with no menu bar above it. The bar lies inside the panel's strip; what it
# shows is drawn whole inside the bar, so nothing of it reaches the bar's top or bottom row, where
# the bar's edge would cut it off. Positions are those of the standard set in the bar (x from the
# left, y from the top): the track view from 12, 360 wide, the controls 8 after it, 190 wide.

_E2E_BAR="Zentrel Dock Bar"
_E2E_TRACK_X=12
_E2E_TRACK_WIDTH=360
_E2E_CONTROLS_X=380
_E2E_CONTROLS_WIDTH=190
_E2E_THIN_STRIP_LOG="too thin for the playback controls"

# _e2e_lit AREA CONDITION: how many pixels of AREA (WxH+X+Y) of the bar meet CONDITION.
_e2e_lit() {
  e2e_window_pixels "$_E2E_BAR" "$1" "$2"
}

# _e2e_shows_in WIDTH X HEIGHT: more than a few pixels brighter than black in those columns of a bar
# HEIGHT high.
_e2e_shows_in() {
  local lit
  lit=$(_e2e_lit "${1}x${3}+${2}+0" 'r + g + b > 0.1') || return 1
  ((lit > 20))
}

_e2e_nothing_in() {
  ! _e2e_shows_in "$@"
}

# _e2e_title_shows HEIGHT: the track's title, in white, in the track view of a bar HEIGHT high.
_e2e_title_shows() {
  local lit
  lit=$(_e2e_lit "${_E2E_TRACK_WIDTH}x${1}+${_E2E_TRACK_X}+0" 'r > 0.85 && g > 0.85 && b > 0.85') || return 1
  ((lit > 30))
}

# _e2e_whole_inside WIDTH X HEIGHT: nothing in those columns of a bar HEIGHT high lies on its top or
# bottom row.
_e2e_whole_inside() {
  local top bottom
  top=$(_e2e_lit "${1}x1+${2}+0" 'r + g + b > 0.1') || return 1
  bottom=$(_e2e_lit "${1}x1+${2}+$(($3 - 1))" 'r + g + b > 0.1') || return 1
  ((top == 0 && bottom == 0)) ||
    { echo "pixels on the bar's edges: $top on its top row, $bottom on its bottom row" >&2; return 1; }
}

_e2e_logged_once() {
  local count
  count=$(grep -cF -- "$1" "$WORLD_STATE/logs/zentrel.err")
  ((count == 1)) || { echo "logged $count times" >&2; return 1; }
}

case_thin_panel() {
  e2e_require "a panel 30 points thick spans the bottom edge" world_set_dock bottom 30 0 || return
  e2e_require "mpv plays a playlist of two tones" world_start_playlist 60 \
    "First Tone|Tone Artist|Tone Album" "Second Tone|Tone Artist|Tone Album" || return
  # Nothing but the track view and the controls draws in the bar.
  zentrel_write_defaults '{"trackViewSide": "Left of Dock", "showVolumeControl": true, "showDockVisualizer": false,
    "showProgressInDock": false, "showDockTint": false}'
  e2e_require "zentrel starts" zentrel_start || return
  e2e_require "the bar lies inside the panel's strip" e2e_window_at "$_E2E_BAR" "0 954 1512 28" || return

  e2e_check "the track's title shows" world_wait_until "$WORLD_TIMEOUT" "the title" _e2e_title_shows 28
  e2e_check "no pixel of the track view lies outside the strip" \
    _e2e_whole_inside "$_E2E_TRACK_WIDTH" "$_E2E_TRACK_X" 28
  e2e_check "controls too small to click are not shown" \
    _e2e_nothing_in "$_E2E_CONTROLS_WIDTH" "$_E2E_CONTROLS_X" 28
  e2e_check "that the controls are not shown is logged" e2e_zentrel_logs "$_E2E_THIN_STRIP_LOG"

  e2e_require "the panel grows to 48 points" world_set_dock bottom 48 0 || return
  e2e_check "the bar follows the panel" e2e_window_at "$_E2E_BAR" "0 936 1512 46"
  e2e_check "the controls show in the thicker strip" world_wait_until "$WORLD_TIMEOUT" "the controls" \
    _e2e_shows_in "$_E2E_CONTROLS_WIDTH" "$_E2E_CONTROLS_X" 46
  e2e_check "no pixel of the track view or the controls lies outside the strip" \
    _e2e_whole_inside $((_E2E_CONTROLS_X + _E2E_CONTROLS_WIDTH - _E2E_TRACK_X)) "$_E2E_TRACK_X" 46
  e2e_check "the thin strip was logged once" _e2e_logged_once "$_E2E_THIN_STRIP_LOG"
}
