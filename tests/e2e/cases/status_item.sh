# The status item on a desktop whose panel watches for StatusNotifierItems: it registers, shows
# the playing track's title as its label, and a click opens the now-playing popover below it.

E2E_WATCHER_DOUBLE="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/doubles/status_notifier_watcher.py"

_e2e_item_service() {
  awk '/ registered / { print $3 }' "$WORLD_STATE/logs/status_watcher.out" | tail -n 1
}

_e2e_item_registered() {
  [[ -n "$(_e2e_item_service)" ]]
}

_e2e_item_property() {
  gdbus call --session -d "$(_e2e_item_service)" -o /StatusNotifierItem \
    -m org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierItem "$1"
}

_e2e_label_is_title() {
  local title label
  title=$(world_player_metadata xesam:title) || return 1
  label=$(_e2e_item_property XAyatanaLabel) || return 1
  [[ "$label" == "(<'$title'>,)" ]] || { echo "label $label, title '$title'" >&2; return 1; }
}

# A window of the popover's size whose top left lies at X Y on the screen.
_e2e_popover_at() {
  xwininfo -root -tree | grep -q " 300x420+$1+$2 "
}

e2e_label_shows_title() {
  world_wait_until "$WORLD_TIMEOUT" "the label to show the title" _e2e_label_is_title
}

e2e_click_opens_popover_below() {
  gdbus call --session -d "$(_e2e_item_service)" -o /StatusNotifierItem \
    -m org.kde.StatusNotifierItem.Activate 600 30 >/dev/null || return 1
  # Centred on the click, its top edge just below the clicked pixel.
  world_wait_until "$WORLD_TIMEOUT" "the popover below the click" _e2e_popover_at 450 31
}

case_status_item() {
  e2e_require "the status-item watcher runs" world_spawn status_watcher /usr/bin/python3 "$E2E_WATCHER_DOUBLE" || return
  zentrel_write_defaults '{"statusBarTrackInfo": "Song"}'
  e2e_require "zentrel starts" zentrel_start || return
  e2e_require "mpv plays" world_start_player || return
  e2e_require "the item registers with the watcher" \
    world_wait_until "$WORLD_TIMEOUT" "the item's registration" _e2e_item_registered || return

  e2e_check "the item's label is the playing title" e2e_label_shows_title
  e2e_check "a click on the item opens the popover below it" e2e_click_opens_popover_below
  world_kill status_watcher
}
