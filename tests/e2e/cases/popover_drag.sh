# A drag on the popover's background detaches it into a window of its own that follows the
# pointer (the window manager moves it); detached, it stays open after a click elsewhere, moves
# again, and its reattach button brings it back under the status item.

source "$(dirname "${BASH_SOURCE[0]}")/status_popover.sh"

# A point of the popover's own background, left of the player's logo in its top row; the
# reattach button, top left, shown while detached. In X's coordinates from the popover's top left.
_E2E_POPOVER_BACKGROUND="70 20"
_E2E_POPOVER_REATTACH="24 24"

# The popover's frame: the window the case opened, or the one shown now if Qt replaced it.
_e2e_popover_now() {
  local window=$E2E_POPOVER_WINDOW
  if ! xwininfo -id "$window" 2>/dev/null | grep -q 'IsViewable'; then
    window=$(_e2e_new_windows) || return 1
    (($(grep -c . <<<"$window") == 1)) || return 1
  fi
  e2e_window_frame "$window"
}

# _e2e_drag_popover DX DY: presses on the background, moves the pointer in 8 steps to DX DY from
# there, as a quick hand's drag does, and lets go. The first step, which detaches the popover, is
# already far from the press before the window manager takes the move over: the window still ends
# under the pointer only when the move starts from the press.
_e2e_drag_popover() {
  local x y step steps=8
  read -r x y <<<"$(e2e_window_point "$E2E_POPOVER_WINDOW" $_E2E_POPOVER_BACKGROUND)" || return 1
  local -a moves=()
  for ((step = 1; step <= steps; step++)); do
    moves+=(mousemove --sync $((x + $1 * step / steps)) $((y + $2 * step / steps)) sleep 0.02)
  done
  xdotool mousemove --sync "$x" "$y" mousedown 1 sleep 0.2 "${moves[@]}" sleep 0.3 mouseup 1
}

# _e2e_moved_by X0 Y0 DX DY: the popover lies DX DY from X0 Y0, within 2 pixels across and 2 up
# or 30 down (a title bar the window manager adds may push the content down); prints what it
# measured.
_e2e_moved_by() {
  local x y w h
  read -r x y w h <<<"$(_e2e_popover_now)" || { echo "the popover is not shown" >&2; return 1; }
  E2E_MEASURED="moved by $((x - $1)) $((y - $2)) (asked $3 $4)"
  echo "$E2E_MEASURED"
  local ex=$((x - $1 - $3)) ey=$((y - $2 - $4))
  ((ex >= -2 && ex <= 2 && ey >= -2 && ey <= 30))
}

e2e_popover_moved_by() {
  world_wait_until "$WORLD_TIMEOUT" "the popover to move by $3 $4" _e2e_moved_by "$@" >/dev/null ||
    { _e2e_moved_by "$@" >&2; return 1; }
  echo "$E2E_MEASURED"
}

e2e_popover_still_open() {
  sleep "$E2E_SETTLE"
  _e2e_popover_now >/dev/null || { echo "the popover closed" >&2; return 1; }
}

_e2e_popover_at() {
  local x y w h
  read -r x y w h <<<"$(_e2e_popover_now)" || return 1
  ((x == $1 && y == $2))
}

case_popover_drag() {
  e2e_require "the status-item watcher runs" e2e_start_watcher || return
  e2e_require "mpv plays" world_start_player || return
  e2e_require "zentrel starts" zentrel_start || return
  e2e_require "the status item registers with the watcher" e2e_item_registers || return
  e2e_require "a click on the item opens the popover" e2e_activation_opens_popover || return
  local x0 y0 w h
  read -r x0 y0 w h <<<"$(_e2e_popover_now)"

  e2e_check "the popover is dragged 200 px to the left and 100 px down" _e2e_drag_popover -200 100
  e2e_check "the popover moved with the pointer" e2e_popover_moved_by "$x0" "$y0" -200 100
  _e2e_moved_by "$x0" "$y0" -200 100 | sed 's/^/  measured: /'
  e2e_check "a click elsewhere leaves the detached popover open" \
    eval 'xdotool mousemove --sync 200 600 click 1 && e2e_popover_still_open'

  local x1 y1
  read -r x1 y1 w h <<<"$(_e2e_popover_now)"
  e2e_check "the detached popover is dragged again, 150 px to the left" _e2e_drag_popover -150 0
  e2e_check "it moved again" e2e_popover_moved_by "$x1" "$y1" -150 0
  _e2e_moved_by "$x1" "$y1" -150 0 | sed 's/^/  measured: /'

  e2e_check "its reattach button is clicked" e2e_click_in "$E2E_POPOVER_WINDOW" $_E2E_POPOVER_REATTACH
  e2e_check "the popover hangs under the item again" \
    world_wait_until "$WORLD_TIMEOUT" "the popover back at $x0 $y0" _e2e_popover_at "$x0" "$y0"
  world_kill status_watcher
}
