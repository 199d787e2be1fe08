# Without a compositing manager the X server shows a window's clear pixels as black. The Dock bar
# then shows only its controls and what it paints, so the dock around its bars stays visible; it
# follows a compositor that starts and stops. The dock panel is blue here, so black stands out.

_E2E_BARE_BAR="Zentrel Dock Bar"
_E2E_BARE_PANEL_COLOUR=3366cc
# The part of the bar right of the track view and the controls: only the dock and the bars.
_E2E_BARE_DOCK_AREA="900x72+600+0"

_e2e_bare_no_black_over_dock() {
  local black
  black=$(e2e_window_pixels "$_E2E_BARE_BAR" "$_E2E_BARE_DOCK_AREA" 'r < 0.05 && g < 0.05 && b < 0.05') || return 1
  ((black == 0)) || { echo "$black black pixels over the dock" >&2; return 1; }
}

# The dock's own colour shows through the bar.
_e2e_bare_dock_shows() {
  local blue
  blue=$(e2e_window_pixels "$_E2E_BARE_BAR" "$_E2E_BARE_DOCK_AREA" \
    'abs(r - 0.2) < 0.02 && abs(g - 0.4) < 0.02 && abs(b - 0.8) < 0.02') || return 1
  ((blue > 1000)) || { echo "only $blue pixels of the dock's blue show" >&2; return 1; }
}

# _e2e_bare_bar_shape PATTERN: what xwininfo says of the bar's shape matches PATTERN.
_e2e_bare_bar_shape() {
  local id
  id=$(e2e_shown_windows "$_E2E_BARE_BAR" | head -n 1)
  [[ -n "$id" ]] && xwininfo -shape -id "$id" | grep -q "$1"
}

_e2e_bare_steps() {
  e2e_require "the dock panel turns blue" _e2e_bare_blue_panel || return
  zentrel_write_defaults '{"trackViewSide": "Left of Dock", "showDockVisualizer": true, "showDockTint": false}'
  e2e_require "zentrel starts" zentrel_start || return
  e2e_require "mpv plays" world_start_player || return
  e2e_require "the bottom Dock-bar window opens" e2e_window_at "$_E2E_BARE_BAR" "0 910 1512 72" || return
  e2e_check "zentrel logs that no compositing manager runs" \
    e2e_zentrel_logs "no compositing manager: clear windows are cut to what they draw"
  e2e_check "the bar is cut to what it shows" world_wait_until "$WORLD_TIMEOUT" "a shaped bar" _e2e_bare_bar_shape "Window shape extents"
  e2e_check "the bar's visualizer draws" e2e_window_moves "$_E2E_BARE_BAR"
  e2e_check "no black covers the dock" _e2e_bare_no_black_over_dock
  e2e_check "the dock shows through the bar" _e2e_bare_dock_shows

  e2e_require "a compositing manager starts" world_start_compositor || return
  e2e_check "zentrel logs the compositor" \
    e2e_zentrel_logs "a compositing manager started: clear windows show what lies beneath"
  e2e_check "the bar shows whole under the compositor" \
    world_wait_until "$WORLD_TIMEOUT" "an unshaped bar" _e2e_bare_bar_shape "No window shape defined"

  e2e_require "the compositing manager stops" world_kill compositor || return
  e2e_check "zentrel logs that the compositor left" \
    e2e_zentrel_logs "the compositing manager left: clear windows are cut to what they draw"
  e2e_check "the bar is cut to what it shows again" \
    world_wait_until "$WORLD_TIMEOUT" "a shaped bar" _e2e_bare_bar_shape "Window shape extents"
  e2e_check "still no black covers the dock" _e2e_bare_no_black_over_dock
}

_e2e_bare_blue_panel() {
  WORLD_PANEL_COLOUR=$_E2E_BARE_PANEL_COLOUR world_set_dock bottom 74
}

case_bar_without_compositor() {
  _e2e_bare_steps
  # The next cases find black panels and no compositor.
  world_kill compositor
  world_set_dock bottom 74
}
