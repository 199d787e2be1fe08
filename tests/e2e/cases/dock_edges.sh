# The bar follows the Dock from edge to edge; only a bottom Dock has a progress bar.
case_dock_edges() {
  e2e_require "zentrel starts" zentrel_start || return
  e2e_require "mpv plays" world_start_player || return
  e2e_require "the bottom Dock-bar window opens" e2e_window_at "Zentrel Dock Bar" "0 910 1512 72" || return

  # A Dock of 80 on the left: the window is 78 wide and as high as the work area, 957.
  world_set_dock left 80
  e2e_check "a Dock moved to the left edge gets the left window" e2e_window_at "Zentrel Dock Bar" "0 25 78 957"
  e2e_check "a left Dock has no progress-bar window" e2e_no_window "Zentrel Progress Bar"

  world_set_dock right 80
  e2e_check "a Dock moved to the right edge gets the right window" \
    e2e_window_at "Zentrel Dock Bar" "1434 25 78 957"
  e2e_check "a right Dock has no progress-bar window" e2e_no_window "Zentrel Progress Bar"

  world_set_dock bottom 74
  e2e_check "the Dock back at the bottom gets the bottom window again" \
    e2e_window_at "Zentrel Dock Bar" "0 910 1512 72"
  e2e_check "the Dock back at the bottom gets the progress-bar window again" \
    e2e_window_at "Zentrel Progress Bar" "0 871 1512 39"
}
