# The keyboard reaches the popover and the small windows: the popover takes the focus when it
# opens, Tab walks its buttons and Space presses the one reached (the next button moves mpv to the
# second track), Escape closes it, and the about window; in the settings window an arrow key in
# the preferred-player radio group chooses the button it moves to.

source "$(dirname "${BASH_SOURCE[0]}")/status_popover.sh"
source "$(dirname "${BASH_SOURCE[0]}")/settings_window.sh"

# Tabs from the popover's opening, when its first button (the logo) takes the focus, to its next
# button: save, menu, cover, heart, title, artist, album, shuffle, previous, play/pause and next.
# The seek slider over the bar is clear, so it is no Tab stop.
_E2E_TABS_TO_NEXT=11
# The preferred-player radio buttons in the settings window's General tab, from its top left.
_E2E_SPOTIFY_RADIO="200 63"

_e2e_focused_window_is() {
  local focused
  focused=$(xdotool getwindowfocus 2>/dev/null) || return 1
  ((focused == $1))
}

e2e_popover_has_focus() {
  world_wait_until "$WORLD_TIMEOUT" "the popover to take the focus" _e2e_focused_window_is "$E2E_POPOVER_WINDOW" ||
    { echo "the focus is on $(xdotool getwindowfocus), the popover is $E2E_POPOVER_WINDOW" >&2; return 1; }
}

_e2e_tab_to_next_and_press() {
  local -a keys=()
  local index
  for ((index = 0; index < _E2E_TABS_TO_NEXT; index++)); do keys+=(Tab); done
  xdotool key --delay 80 "${keys[@]}" space
}

case_popover_keyboard() {
  e2e_require "the status-item watcher runs" e2e_start_watcher || return
  e2e_require "mpv plays a playlist of two tones" world_start_playlist 60 \
    "First Tone|Tone Artist|Tone Album" "Second Tone|Tone Artist|Tone Album" || return
  e2e_require "zentrel starts" zentrel_start || return
  e2e_require "the status item registers with the watcher" e2e_item_registers || return
  e2e_require "a click on the item opens the popover" e2e_activation_opens_popover || return

  e2e_check "the popover takes the focus" e2e_popover_has_focus
  e2e_check "Tab reaches the next button and Space presses it" _e2e_tab_to_next_and_press
  e2e_check "mpv plays the second tone" \
    world_wait_until "$WORLD_TIMEOUT" "the second tone" world_player_title_is "Second Tone"
  xdotool key Escape
  e2e_check "Escape closes the popover" world_wait_until "$WORLD_TIMEOUT" "the popover to close" _e2e_popover_hidden

  e2e_require "the desktop entry's About action opens the about window" e2e_desktop_action about || return
  e2e_require "the about window is shown" world_wait_window "About Zentrel" || return
  sleep 0.5
  xdotool key Escape
  e2e_check "Escape closes the about window" e2e_window_closes "About Zentrel"

  e2e_require "the settings window opens" e2e_desktop_action settings || return
  e2e_require "the settings window is shown" world_wait_window "Zentrel Settings" || return
  sleep 0.5
  e2e_require "the Spotify radio button is clicked" e2e_click_in "Zentrel Settings" $_E2E_SPOTIFY_RADIO || return
  xdotool key Right
  e2e_check "the right arrow chooses Apple Music" e2e_setting_becomes preferredPlayer '"Apple Music"'
  xdotool key Left
  e2e_check "the left arrow chooses Spotify again" e2e_setting_becomes preferredPlayer '"Spotify"'
  xdotool key Escape
  e2e_check "Escape leaves the settings window open" e2e_no_window_closes "Zentrel Settings"
  world_kill status_watcher
}

e2e_no_window_closes() {
  sleep "$E2E_SETTLE"
  [[ -n "$(e2e_shown_windows "$1")" ]] || { echo "'$1' closed" >&2; return 1; }
}
