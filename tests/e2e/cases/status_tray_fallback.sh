# On an X11 desktop whose status area is a system tray and hosts no StatusNotifierItems, the status
# item falls back to a tray icon: the icon asks the tray to dock it, and it is shown only once it
# has its picture, so Qt never warns of a tray icon shown without one.

E2E_TRAY_DOUBLE="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/doubles/system_tray.py"

_e2e_start_tray() {
  world_spawn system_tray /usr/bin/python3 "$E2E_TRAY_DOUBLE" || return 1
  WORLD_WAIT_FOR=system_tray world_wait_until "$WORLD_TIMEOUT" "the tray to own its selection" \
    grep -q '^ready$' "$WORLD_STATE/logs/system_tray.out"
}

_e2e_icon_docks() {
  world_wait_until "$WORLD_TIMEOUT" "a dock request" grep -q '^dock ' "$WORLD_STATE/logs/system_tray.out"
}

_e2e_no_iconless_tray_icon() {
  ! grep -F 'No Icon set' "$WORLD_STATE/logs/zentrel.err" >&2
}

case_status_tray_fallback() {
  e2e_require "the system tray runs" _e2e_start_tray || return
  e2e_require "zentrel starts" zentrel_start || return
  e2e_check "the tray icon asks the tray to dock it" _e2e_icon_docks
  e2e_check "no tray icon is shown without its picture" _e2e_no_iconless_tray_icon
  world_kill system_tray
}
