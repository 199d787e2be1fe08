# The Dock-bar and progress-bar windows open when a player starts and close when it quits.
case_dock_bar_windows() {
  e2e_require "zentrel starts" zentrel_start || return
  e2e_check "no Dock-bar window before a player runs" e2e_no_window "Zentrel Dock Bar"
  e2e_check "no progress-bar window before a player runs" e2e_no_window "Zentrel Progress Bar"

  e2e_require "mpv plays" world_start_player || return
  # Dock 982 - 25 - 883 = 74 points thick; the bar is 2 points thinner and lies on the bottom edge.
  e2e_check "the bottom Dock-bar window covers the Dock once mpv runs" \
    e2e_window_at "Zentrel Dock Bar" "0 910 1512 72"
  e2e_check "the progress-bar window, 39 points high, lies on top of the Dock-bar window" \
    e2e_window_at "Zentrel Progress Bar" "0 871 1512 39"

  e2e_require "mpv quits" world_stop_player || return
  e2e_check "quitting mpv closes the Dock-bar window" e2e_window_closes "Zentrel Dock Bar"
  e2e_check "quitting mpv closes the progress-bar window" e2e_window_closes "Zentrel Progress Bar"
}
