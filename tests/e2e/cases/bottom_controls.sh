# The track view and the playback controls beside a bottom Dock, against mpv playing a playlist of
# two tagged tones. Positions are those of the bar's layout in its 1512 x 72 window (x from the
# left, y from the top): the standard set lies left of the Dock, the flipped set mirrors it.

_E2E_BAR="Zentrel Dock Bar"
# Button centres on the controls' row, and the volume slider's ends and row.
_E2E_PREVIOUS_X=437
_E2E_PLAY_PAUSE_X=475
_E2E_NEXT_X=513
_E2E_BUTTON_ROW_Y=27
_E2E_SLIDER_LEFT=386
_E2E_SLIDER_RIGHT=564
_E2E_SLIDER_Y=58
# The repeat button, and the track texts of each set.
_E2E_REPEAT_AREA="20x20+550+17"
_E2E_LEFT_TEXT_AREA="260x54+104+9"
_E2E_RIGHT_TEXT_AREA="260x54+1148+9"

# Text in white, more than a few stray pixels of it.
_e2e_text_in() {
  local lit
  lit=$(e2e_window_pixels "$_E2E_BAR" "$1" 'r > 0.85 && g > 0.85 && b > 0.85') || return 1
  ((lit > 100))
}

_e2e_no_text_in() {
  ! _e2e_text_in "$1"
}

# The repeat button in the on colour (magenta by default).
_e2e_repeat_on() {
  local tinted
  tinted=$(e2e_window_pixels "$_E2E_BAR" "$_E2E_REPEAT_AREA" 'r > 0.6 && g < 0.35 && b > 0.6') || return 1
  ((tinted > 10))
}

_e2e_repeat_off() {
  ! _e2e_repeat_on
}

# A tooltip is shown: a window of the tooltip type, as Qt marks its tooltips.
_e2e_tooltip_shown() {
  local window
  for window in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
    xprop -id "$window" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q '_NET_WM_WINDOW_TYPE_TOOLTIP' && return 0
  done
  return 1
}

# mpv's volume, 0 to 1 over MPRIS, lies between LOW and HIGH (percent).
_e2e_volume_between() {
  local volume
  volume=$(world_mpris_property Volume | awk '{ print int($2 * 100 + 0.5) }')
  ((volume >= $1 && volume <= $2))
}

# _e2e_within_ms MILLISECONDS COMMAND...: COMMAND succeeds before that many milliseconds pass.
_e2e_within_ms() {
  local limit=$1
  shift
  _world_now_ms
  local deadline=$((_WORLD_NOW_MS + limit))
  until "$@"; do
    _world_now_ms
    ((_WORLD_NOW_MS <= deadline)) || { echo "not within ${limit} ms" >&2; return 1; }
    sleep 0.05
  done
}

_e2e_set_loop_status() {
  timeout "$WORLD_TIMEOUT" dbus-send --session --print-reply --dest="$WORLD_PLAYER_BUS_NAME" \
    /org/mpris/MediaPlayer2 org.freedesktop.DBus.Properties.Set string:org.mpris.MediaPlayer2.Player \
    string:LoopStatus "variant:string:$1" >/dev/null
}

_e2e_bar_defaults() {
  # Nothing but the track view and the controls draws in the bar.
  zentrel_write_defaults "{\"trackViewSide\": \"$1\", \"showVolumeControl\": true, \"showDockVisualizer\": false,
    \"showProgressInDock\": false, \"showDockTint\": false}"
}

case_bottom_controls() {
  e2e_require "mpv plays a playlist of two tones" world_start_playlist 60 \
    "First Tone|Tone Artist|Tone Album" "Second Tone|Tone Artist|Tone Album" || return
  _e2e_bar_defaults "Left of Dock"
  e2e_require "zentrel starts" zentrel_start || return
  e2e_require "the bottom Dock-bar window opens" e2e_window_at "$_E2E_BAR" "0 910 1512 72" || return

  e2e_check "the track texts appear left of the Dock" \
    world_wait_until "$WORLD_TIMEOUT" "the track texts" _e2e_text_in "$_E2E_LEFT_TEXT_AREA"
  e2e_check "nothing shows right of the Dock" _e2e_no_text_in "$_E2E_RIGHT_TEXT_AREA"

  # The bar never takes the focus, yet its image-only buttons tell their names on hover.
  e2e_check "the pointer rests on the next button" e2e_point_at "$_E2E_BAR" "$_E2E_NEXT_X" "$_E2E_BUTTON_ROW_Y"
  e2e_check "the next button shows its tooltip" world_wait_until "$WORLD_TIMEOUT" "a tooltip" _e2e_tooltip_shown
  e2e_check "the next button reaches mpv" e2e_click_in "$_E2E_BAR" "$_E2E_NEXT_X" "$_E2E_BUTTON_ROW_Y"
  e2e_check "mpv plays the second tone" \
    world_wait_until "$WORLD_TIMEOUT" "the second tone" world_player_title_is "Second Tone"
  e2e_check "the previous button takes mpv back" e2e_click_in "$_E2E_BAR" "$_E2E_PREVIOUS_X" "$_E2E_BUTTON_ROW_Y"
  e2e_check "mpv plays the first tone" world_wait_until "$WORLD_TIMEOUT" "the first tone" world_player_title_is "First Tone"

  e2e_check "the play/pause button is clicked" e2e_click_in "$_E2E_BAR" "$_E2E_PLAY_PAUSE_X" "$_E2E_BUTTON_ROW_Y"
  e2e_check "mpv pauses" world_wait_until "$WORLD_TIMEOUT" "mpv to pause" _world_player_is Paused

  # A quarter of the way along the slider.
  e2e_check "the volume slider is clicked" \
    e2e_click_in "$_E2E_BAR" $((_E2E_SLIDER_LEFT + (_E2E_SLIDER_RIGHT - _E2E_SLIDER_LEFT) / 4)) "$_E2E_SLIDER_Y"
  e2e_check "mpv's volume follows the slider" \
    world_wait_until "$WORLD_TIMEOUT" "a volume near 25" _e2e_volume_between 15 35

  e2e_check "the repeat button shows repeat off" _e2e_repeat_off
  e2e_require "mpv repeats its playlist" _e2e_set_loop_status Playlist || return
  # The poll reads the mode every 2 seconds; the screenshot takes its own moment.
  e2e_check "the repeat button shows repeat on within the poll" _e2e_within_ms 2500 _e2e_repeat_on

  zentrel_stop
  _e2e_bar_defaults "Right of Dock"
  e2e_require "zentrel starts with the track view right of the Dock" zentrel_start || return
  e2e_check "the track texts move right of the Dock" \
    world_wait_until "$WORLD_TIMEOUT" "the track texts" _e2e_text_in "$_E2E_RIGHT_TEXT_AREA"
  e2e_check "nothing shows left of the Dock any more" _e2e_no_text_in "$_E2E_LEFT_TEXT_AREA"
}
