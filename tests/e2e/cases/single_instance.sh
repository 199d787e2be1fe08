# Starting Zentrel again while it runs hands over to the running one and ends, so the Dock never
# gets a second set of bars.

_e2e_shown_count_is() {
  (($(e2e_shown_windows "$1" | grep -c .) == $2))
}

# Exactly one window titled TITLE is shown, now and after the program has had time to settle.
e2e_one_window() {
  sleep "$E2E_SETTLE"
  _e2e_shown_count_is "$1" 1 || { echo "$(e2e_shown_windows "$1" | grep -c .) windows titled '$1'" >&2; return 1; }
}

case_single_instance() {
  e2e_require "zentrel starts" zentrel_start || return
  e2e_require "mpv plays" world_start_player || return
  e2e_require "the bottom Dock-bar window opens" e2e_window_at "Zentrel Dock Bar" "0 910 1512 72" || return

  e2e_check "a second start hands over to the running Zentrel and ends" zentrel_hand_over zentrel_again
  e2e_check "the Dock keeps one Dock-bar window" e2e_one_window "Zentrel Dock Bar"
  e2e_check "the Dock keeps one progress-bar window" e2e_one_window "Zentrel Progress Bar"
  e2e_check "the running Zentrel carries on" world_pid zentrel
}
