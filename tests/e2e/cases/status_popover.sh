# The now-playing popover's controls against mpv playing a playlist of two tagged tones: its next
# button, its seek slider and a search link that hands the track to the browser. Positions are those
# of the popover's layout in its 300 x 420 window, in X's coordinates from its top left corner.
# Beside them, the progress-bar window above the bottom Dock counts the playing time.

source "$(dirname "${BASH_SOURCE[0]}")/status_item.sh"

_E2E_POPOVER_NEXT="205 340"
# The progress bar's row and the ends of its slider.
_E2E_POPOVER_SEEK_Y=298
_E2E_POPOVER_SEEK_LEFT=13
_E2E_POPOVER_SEEK_RIGHT=287
_E2E_POPOVER_LYRICS_LINK="150 398"
_E2E_POPOVER_TRACK_SECONDS=60
_E2E_PROGRESS_BAR="Zentrel Progress Bar"
# The progress bar's counter, inside its window.
_E2E_PROGRESS_COUNTER_AREA="96x27+32+6"

# Drags the seek slider from its left end to its middle and lets go.
_e2e_popover_seek_to_middle() {
  local start end
  start=$(e2e_window_point "$E2E_POPOVER_WINDOW" "$_E2E_POPOVER_SEEK_LEFT" "$_E2E_POPOVER_SEEK_Y") || return 1
  end=$(e2e_window_point "$E2E_POPOVER_WINDOW" $(((_E2E_POPOVER_SEEK_LEFT + _E2E_POPOVER_SEEK_RIGHT) / 2)) \
    "$_E2E_POPOVER_SEEK_Y") || return 1
  xdotool mousemove --sync $start mousedown 1 sleep 0.2 mousemove --sync $end sleep 0.2 mouseup 1
}

# mpv's position lies within 15 % of half the track's length on either side.
_e2e_position_near_half() {
  local microseconds half=$((_E2E_POPOVER_TRACK_SECONDS * 500000))
  microseconds=$(world_mpris_property Position | awk '{ print $2 }')
  [[ -n "$microseconds" ]] || return 1
  E2E_LAST_POSITION=$microseconds
  ((microseconds >= half * 85 / 100 && microseconds <= half * 115 / 100))
}

e2e_player_seeks_to_half() {
  world_wait_until "$WORLD_TIMEOUT" "a position near half the track" _e2e_position_near_half ||
    { echo "mpv is at ${E2E_LAST_POSITION:-?} us of $((_E2E_POPOVER_TRACK_SECONDS * 1000000))" >&2; return 1; }
}

# _e2e_expected_lyrics_url QUERY: the lyrics search of the build's host for QUERY, percent-encoded.
_e2e_expected_lyrics_url() {
  local host
  host=$(sed -n 's/^ZENTREL_LYRICS_SEARCH_HOST:[A-Z]*=//p' "$(dirname "$ZENTREL")/CMakeCache.txt" 2>/dev/null)
  echo "https://${host:-genius.com}/search?q=$1"
}

_e2e_browser_was_asked() {
  grep -qxF "$1" "$WORLD_STATE/browser.log" 2>/dev/null
}

e2e_browser_opens() {
  world_wait_until "$WORLD_TIMEOUT" "the browser to be asked for $1" _e2e_browser_was_asked "$1" ||
    { echo "the browser was asked for: $(cat "$WORLD_STATE/browser.log" 2>/dev/null)" >&2; return 1; }
}

_e2e_make_browser() {
  mkdir -p "$WORLD_STATE/bin" &&
    printf '#!/bin/sh\nprintf "%%s\\n" "$@" >>"%s"\n' "$WORLD_STATE/browser.log" >"$WORLD_STATE/bin/browser" &&
    chmod +x "$WORLD_STATE/bin/browser"
}

_e2e_counter_digest() {
  e2e_window_picture "$_E2E_PROGRESS_BAR" -crop "$_E2E_PROGRESS_COUNTER_AREA" +repage -depth 8 rgb:- | md5sum
}

_e2e_counter_moved() {
  local first second
  first=$(_e2e_counter_digest) || return 1
  sleep 1
  second=$(_e2e_counter_digest) || return 1
  [[ "$first" != "$second" ]]
}

# Two screenshots of the progress bar's counter a second apart differ within the wait bound.
e2e_progress_counter_counts() {
  world_wait_until "$WORLD_TIMEOUT" "the counter to change" _e2e_counter_moved ||
    { echo "the counter shows the same picture" >&2; return 1; }
}

_e2e_status_popover() {
  e2e_require "the status-item watcher runs" e2e_start_watcher || return
  e2e_require "mpv plays a playlist of two tones" world_start_playlist "$_E2E_POPOVER_TRACK_SECONDS" \
    "First Tone|Tone Artist|Tone Album" "Second Tone|Tone Artist|Tone Album" || return
  e2e_require "a stand-in browser is written" _e2e_make_browser || return
  e2e_require "zentrel's settings show the progress bar" zentrel_write_defaults '{"showProgressBar": true}' || return
  BROWSER=$WORLD_STATE/bin/browser e2e_require "zentrel starts" zentrel_start || return
  e2e_require "the status item registers with the watcher" e2e_item_registers || return
  e2e_require "a click on the item opens the popover" e2e_activation_opens_popover || return

  e2e_check "the popover's next button is clicked" e2e_click_in "$E2E_POPOVER_WINDOW" $_E2E_POPOVER_NEXT
  e2e_check "mpv plays the second tone" \
    world_wait_until "$WORLD_TIMEOUT" "the second tone" world_player_title_is "Second Tone"

  e2e_check "the popover's seek slider is dragged to its middle" _e2e_popover_seek_to_middle
  e2e_check "mpv seeks to about half the track" e2e_player_seeks_to_half

  e2e_check "the popover's lyrics link is clicked" e2e_click_in "$E2E_POPOVER_WINDOW" $_E2E_POPOVER_LYRICS_LINK
  e2e_check "the browser is asked for the lyrics search of the track" \
    e2e_browser_opens "$(_e2e_expected_lyrics_url Tone%20Artist%20Second%20Tone)"

  # 39 high, its bottom edge 2 into the Dock of 74.
  e2e_check "the progress bar is shown above the bottom Dock" e2e_window_at "$_E2E_PROGRESS_BAR" "0 871 1512 39"
  e2e_check "the progress bar's counter counts" e2e_progress_counter_counts
}

case_status_popover() {
  _e2e_status_popover
  world_kill status_watcher
}
