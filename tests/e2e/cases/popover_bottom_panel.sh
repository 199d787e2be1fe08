# The status item in a panel across the whole bottom edge, 48 and then 30 px thick, with no menu
# bar: a click on the item opens the popover above the panel, wholly inside the work area and
# standing on the panel's strip, and its links take a click. Dragged off and reattached, it comes
# back to that same place.

source "$(dirname "${BASH_SOURCE[0]}")/popover_drag.sh"

_E2E_PANEL_LYRICS_QUERY="Tone%20Artist%20Panel%20Tone"

# _e2e_popover_on_panel: the popover lies inside the work area, its bottom edge on the panel's,
# and it spans the click horizontally; prints what it measured.
_e2e_popover_on_panel() {
  local x y w h ax ay aw ah
  read -r x y w h <<<"$(e2e_window_frame "$E2E_POPOVER_WINDOW")" || return 1
  read -r ax ay aw ah <<<"$(world_workarea)" || return 1
  E2E_MEASURED="popover $x $y ${w}x$h, bottom $((y + h)); work area $ax $ay ${aw}x$ah, bottom $((ay + ah))"
  echo "$E2E_MEASURED"
  ((x >= ax && y >= ay && x + w <= ax + aw && y + h == ay + ah && x <= E2E_CLICK_X && E2E_CLICK_X < x + w))
}

e2e_popover_stands_on_panel() {
  world_wait_until "$WORLD_TIMEOUT" "the popover on the panel" _e2e_popover_on_panel >/dev/null ||
    { _e2e_popover_on_panel >&2; return 1; }
  echo "$E2E_MEASURED"
}

# e2e_lyrics_link_opens: a click on the popover's lyrics link hands the track's search to the browser.
e2e_lyrics_link_opens() {
  : >"$WORLD_STATE/browser.log"
  e2e_click_in "$E2E_POPOVER_WINDOW" $_E2E_POPOVER_LYRICS_LINK || return 1
  e2e_browser_opens "$(_e2e_expected_lyrics_url "$_E2E_PANEL_LYRICS_QUERY")"
}

# _e2e_bottom_panel THICKNESS: the item is clicked in the middle of the panel's strip.
_e2e_bottom_panel() {
  local E2E_CLICK_X=1400 E2E_CLICK_Y=$((WORLD_SCREEN_HEIGHT - $1 / 2))
  e2e_require "a bottom panel of $1 px without a menu bar" world_set_dock bottom "$1" 0 || return
  e2e_require "a click on the item in the panel opens the popover" e2e_activation_shows_popover || return
  e2e_check "the popover stands on the $1-px panel inside the work area" e2e_popover_stands_on_panel
  _e2e_popover_on_panel | sed 's/^/  measured: /'
  e2e_check "its lyrics link takes a click" e2e_lyrics_link_opens
}

_e2e_reattached_in_place() {
  local x0 y0 w h
  read -r x0 y0 w h <<<"$(_e2e_popover_now)"
  e2e_check "the popover is dragged off the panel" _e2e_drag_popover -200 -100
  e2e_check "its reattach button is clicked" e2e_click_in "$E2E_POPOVER_WINDOW" $_E2E_POPOVER_REATTACH
  e2e_check "it stands on the panel again, where it first opened" \
    world_wait_until "$WORLD_TIMEOUT" "the popover back at $x0 $y0" _e2e_popover_at "$x0" "$y0"
}

case_popover_bottom_panel() {
  e2e_require "the status-item watcher runs" e2e_start_watcher || return
  e2e_require "mpv plays" world_start_player "Panel Tone" "Tone Artist" "Tone Album" || return
  e2e_require "a stand-in browser is written" _e2e_make_browser || return
  BROWSER=$WORLD_STATE/bin/browser e2e_require "zentrel starts" zentrel_start || return
  e2e_require "the status item registers with the watcher" e2e_item_registers || return

  _e2e_bottom_panel 48
  _e2e_reattached_in_place
  e2e_check "a click on the item closes the popover" e2e_activation_closes_popover
  _e2e_bottom_panel 30
  world_kill status_watcher
}
