# Zentrel's status item as the desktop's status area sees it: the item registers with the watcher
# (a double under its bus name), shows an icon, shows the playing track's title as its label beside
# the icon when asked to, and a click on it opens the now-playing popover just below the click and
# closes it again.

E2E_WATCHER_DOUBLE="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/doubles/status_notifier_watcher.py"
E2E_ITEM_INTERFACE=org.kde.StatusNotifierItem
# A click on an item in a menu bar along the top right of the 1512-point-wide screen.
E2E_CLICK_X=1400
E2E_CLICK_Y=25

e2e_start_watcher() {
  world_spawn status_watcher /usr/bin/python3 "$E2E_WATCHER_DOUBLE" || return 1
  WORLD_WAIT_FOR=status_watcher world_wait_until "$WORLD_TIMEOUT" "the watcher's bus name" \
    world_bus_has_name org.kde.StatusNotifierWatcher
}

# "SERVICE PATH" of the item registered last by the running Zentrel (the service names its pid).
_e2e_registered_item() {
  local pid
  pid=$(world_pid zentrel) || return 1
  awk -v pid="$pid" '$1 == "registered" && $2 ~ ("-" pid "-") { item = $2 " " $3 } END { if (item) print item; else exit 1 }' \
    "$WORLD_STATE/logs/status_watcher.out"
}

e2e_item_registers() {
  world_wait_until "$WORLD_TIMEOUT" "the item to register with the watcher" _e2e_registered_item ||
    { echo "the watcher logged: $(cat "$WORLD_STATE/logs/status_watcher.out")" >&2; return 1; }
}

# e2e_item_property NAME: the item's property as text; IconPixmap as "WIDTH HEIGHT BYTES" of each
# of its pixmaps, one a line.
e2e_item_property() {
  local item
  item=$(_e2e_registered_item) || { echo "no item is registered" >&2; return 1; }
  timeout "$WORLD_TIMEOUT" /usr/bin/python3 - $item "$E2E_ITEM_INTERFACE" "$1" <<'EOF'
import sys
import dbus

service, path, interface, name = sys.argv[1:]
value = dbus.SessionBus().get_object(service, path).Get(
    interface, name, dbus_interface="org.freedesktop.DBus.Properties")
if name == "IconPixmap":
    for width, height, data in value:
        print(int(width), int(height), len(data))
else:
    print(value)
EOF
}

# e2e_item_property_is NAME VALUE
e2e_item_property_is() {
  local value
  value=$(e2e_item_property "$1") || return 1
  [[ "$value" == "$2" ]] || { echo "$1 is '$value', expected '$2'" >&2; return 1; }
}

e2e_item_properties_present() {
  local name value
  for name in Id Title Status; do
    value=$(e2e_item_property "$name") || return 1
    [[ -n "$value" ]] || { echo "$name is empty" >&2; return 1; }
  done
}

# At least one pixmap, and each one holds width x height ARGB pixels.
e2e_item_has_icon() {
  local pixmaps width height bytes
  pixmaps=$(e2e_item_property IconPixmap) || return 1
  [[ -n "$pixmaps" ]] || { echo "IconPixmap is empty" >&2; return 1; }
  while read -r width height bytes; do
    ((width > 0 && height > 0 && bytes == width * height * 4)) ||
      { echo "a pixmap of ${width}x$height holds $bytes bytes" >&2; return 1; }
  done <<<"$pixmaps"
}

_e2e_label_is() {
  e2e_item_property_is XAyatanaLabel "$1" 2>/dev/null
}

# The label that indicator hosts show beside the icon reads TEXT within the wait bound.
e2e_item_label_is() {
  world_wait_until "$WORLD_TIMEOUT" "the label '$1'" _e2e_label_is "$1" ||
    { echo "the label is '$(e2e_item_property XAyatanaLabel 2>&1)', expected '$1'" >&2; return 1; }
}

e2e_activate_item() {
  local item service path
  item=$(_e2e_registered_item) || { echo "no item is registered" >&2; return 1; }
  read -r service path <<<"$item"
  timeout "$WORLD_TIMEOUT" gdbus call --session --dest "$service" --object-path "$path" \
    --method "$E2E_ITEM_INTERFACE.Activate" "$E2E_CLICK_X" "$E2E_CLICK_Y" >/dev/null
}

_e2e_zentrel_windows() {
  xdotool search --onlyvisible --pid "$(world_pid zentrel)" 2>/dev/null | sort
}

# Ids of the shown windows of Zentrel that were not shown when the case noted them.
_e2e_new_windows() {
  comm -13 <(printf '%s\n' "$E2E_WINDOWS_BEFORE") <(_e2e_zentrel_windows) | grep .
}

# A click on the item shows one new window of Zentrel, noted as the popover in E2E_POPOVER_WINDOW.
e2e_activation_shows_popover() {
  E2E_WINDOWS_BEFORE=$(_e2e_zentrel_windows)
  e2e_activate_item || return 1
  world_wait_until "$WORLD_TIMEOUT" "a new window of zentrel" _e2e_new_windows || return 1
  local windows
  windows=$(_e2e_new_windows)
  (($(grep -c . <<<"$windows") == 1)) || { echo "new windows: $windows" >&2; return 1; }
  E2E_POPOVER_WINDOW=$windows
}

# A click on the item opens one new window whose top edge is at the click or up to 30 pixels
# below it, and which spans the click horizontally: the popover hangs from the item.
e2e_activation_opens_popover() {
  e2e_activation_shows_popover || return 1
  local x y w h
  read -r x y w h <<<"$(e2e_window_frame "$E2E_POPOVER_WINDOW")"
  ((y >= E2E_CLICK_Y && y <= E2E_CLICK_Y + 30 && x <= E2E_CLICK_X && E2E_CLICK_X < x + w)) ||
    { echo "the new window is at $x $y $w $h; the click was at $E2E_CLICK_X $E2E_CLICK_Y" >&2; return 1; }
}

_e2e_popover_hidden() {
  ! _e2e_zentrel_windows | grep -qxF "$E2E_POPOVER_WINDOW"
}

e2e_activation_closes_popover() {
  [[ -n "${E2E_POPOVER_WINDOW:-}" ]] || { echo "no popover was opened" >&2; return 1; }
  e2e_activate_item || return 1
  world_wait_until "$WORLD_TIMEOUT" "the popover to close" _e2e_popover_hidden
}

_e2e_status_item() {
  e2e_require "the status-item watcher runs" e2e_start_watcher || return
  e2e_require "mpv plays" world_start_player || return
  e2e_require "zentrel starts" zentrel_start || return
  e2e_require "the status item registers with the watcher" e2e_item_registers || return
  e2e_check "the item has an id, a title and a status" e2e_item_properties_present
  e2e_check "the item shows an icon" e2e_item_has_icon

  # The settings are read at start, so the track info is set by starting again with it stored.
  e2e_require "zentrel stops" zentrel_stop || return
  zentrel_write_defaults '{"statusBarTrackInfo": "Song"}'
  e2e_require "zentrel starts with the song as the item's text" zentrel_start || return
  e2e_require "the status item registers again" e2e_item_registers || return
  local title
  title=$(world_player_metadata xesam:title)
  e2e_check "the item's label is mpv's track title ($title)" e2e_item_label_is "$title"
  # Many panels draw no label: the icon stays beside the text, or the item would vanish there.
  e2e_check "the item keeps its icon beside the label" e2e_item_has_icon

  e2e_check "a click on the item opens the popover just below the click" e2e_activation_opens_popover
  e2e_check "a second click on the item closes the popover" e2e_activation_closes_popover
}

case_status_item() {
  _e2e_status_item
  world_kill status_watcher
}
