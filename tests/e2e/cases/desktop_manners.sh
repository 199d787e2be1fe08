# The bars keep out of the way of the desktop's own programs, and carry the application's icon.
case_desktop_manners() {
  e2e_require "zentrel starts" zentrel_start || return
  e2e_require "mpv plays" world_start_player || return
  e2e_require "the bottom Dock-bar window opens" e2e_window_at "Zentrel Dock Bar" "0 910 1512 72" || return
  e2e_require "the progress-bar window opens" e2e_window_at "Zentrel Progress Bar" "0 871 1512 39" || return

  local title
  for title in "Zentrel Dock Bar" "Zentrel Progress Bar"; do
    e2e_check "'$title' has no task-bar entry" e2e_window_property_has "$title" _NET_WM_STATE _NET_WM_STATE_SKIP_TASKBAR
    e2e_check "'$title' stays out of the pager" e2e_window_property_has "$title" _NET_WM_STATE _NET_WM_STATE_SKIP_PAGER
    e2e_check "'$title' never takes the focus" e2e_window_property_has "$title" WM_HINTS "input focus: False"
    e2e_check "'$title' shows the standard icon" e2e_window_has_standard_icon "$title"
  done
  e2e_check "the Dock-bar window stays above other windows" \
    e2e_window_property_has "Zentrel Dock Bar" _NET_WM_STATE _NET_WM_STATE_ABOVE

  # "Always On Top" raises the progress bar once it is shown; it stays out of the task bar.
  zentrel_stop
  zentrel_write_defaults '{"progressBarWindowLevel": "Always On Top"}'
  e2e_require "zentrel starts with the progress bar always on top" zentrel_start || return
  e2e_require "the progress-bar window opens" e2e_window_at "Zentrel Progress Bar" "0 871 1512 39" || return
  e2e_check "the progress-bar window set always on top stays above other windows" \
    world_wait_until "$WORLD_TIMEOUT" "the progress bar to keep above" \
    e2e_window_property_has "Zentrel Progress Bar" _NET_WM_STATE _NET_WM_STATE_ABOVE
  e2e_check "the progress-bar window set always on top has no task-bar entry" \
    e2e_window_property_has "Zentrel Progress Bar" _NET_WM_STATE _NET_WM_STATE_SKIP_TASKBAR

  # With the Dock icon on and set to the album art, the tone, which has no cover, gives the
  # 128-point placeholder cover.
  zentrel_stop
  zentrel_write_defaults '{"showDockIcon": true, "dockIconImage": "Current Album Art"}'
  e2e_require "zentrel starts with the album art as its icon" zentrel_start || return
  e2e_require "the bottom Dock-bar window opens" e2e_window_at "Zentrel Dock Bar" "0 910 1512 72" || return
  e2e_check "the album art becomes the icon of the windows" \
    world_wait_until "$WORLD_TIMEOUT" "an icon on the Dock-bar window" \
    e2e_window_property_has "Zentrel Dock Bar" _NET_WM_ICON "Icon (128 x 128)"
}
