# The settings window opens through the desktop entry's action, its controls change the settings
# and what the Dock bar draws, and its Updates tab offers a newer version served on the loopback
# interface.

# The window's content, in its own points from its top left corner: the tabs, a check box and a
# pop-up of the "Dock" tab, and the download button of the "Updates" tab.
_E2E_DOCK_TAB="99 13"
_E2E_UPDATES_TAB="506 13"
_E2E_SHOW_VISUALIZER="27 63"
_E2E_VISUALIZER_POPUP="278 94"
_E2E_DOWNLOAD_BUTTON="140 127"

# _e2e_setting KEY: the value the program stored for KEY.
_e2e_setting() {
  python3 -c 'import json, sys; print(json.dumps(json.load(open(sys.argv[1])).get(sys.argv[2])))' \
    "$XDG_CONFIG_HOME/zentrel/defaults.json" "$1" 2>/dev/null
}

_e2e_setting_is() {
  [[ "$(_e2e_setting "$1")" == "$2" ]]
}

# e2e_setting_becomes KEY JSON: the settings file holds JSON under KEY within the wait bound.
e2e_setting_becomes() {
  world_wait_until "$WORLD_TIMEOUT" "$1 to be $2" _e2e_setting_is "$1" "$2" ||
    { echo "$1 is $(_e2e_setting "$1")" >&2; return 1; }
}

# The command of the desktop entry's action NAME, one argument per line.
_e2e_desktop_action_command() {
  local entry="$XDG_DATA_HOME/applications/zentrel.desktop"
  local exec
  exec=$(awk -v group="[Desktop Action $1]" '$0 == group { inside = 1; next } /^\[/ { inside = 0 }
                                            inside && /^Exec=/ { sub(/^Exec=/, ""); print; exit }' "$entry")
  [[ -n "$exec" ]] || { echo "the desktop entry offers no action $1" >&2; return 1; }
  # The entry quotes the program's path as the desktop's Exec key does, which bash reads alike.
  eval "printf '%s\n' $exec"
}

# e2e_desktop_action NAME: runs the action as the desktop does; that start hands it over and ends.
e2e_desktop_action() {
  local -a command
  mapfile -t command < <(_e2e_desktop_action_command "$1") || return 1
  ((${#command[@]} > 0)) || return 1
  [[ "${command[0]}" == "$ZENTREL" ]] || { echo "the action starts ${command[0]}, not $ZENTREL" >&2; return 1; }
  world_spawn "zentrel_$1" "${command[@]}" || return 1
  local pid=$WORLD_LAST_PID
  world_wait_until "$WORLD_TIMEOUT" "the second start to end" _e2e_ended "zentrel_$1" || return 1
  wait "$pid"
}

_e2e_window_shown() {
  world_wait_window "$1" >/dev/null
}

_e2e_ended() {
  ! world_pid "$1" >/dev/null
}

# A newer version on a beacon served by the world on 127.0.0.1, and a browser stand-in that notes
# the pages it is asked to open.
_e2e_serve_beacon() {
  local site="$WORLD_STATE/site"
  mkdir -p "$site/zentrel/dist" "$WORLD_STATE/bin"
  cat >"$site/zentrel/dist/zentrel-update-beacon.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<app><latestVersion>9.9.9</latestVersion><minDeployment>0</minDeployment><releaseNotes>Brighter bars.</releaseNotes></app>
XML
  world_spawn beacon python3 -u -m http.server --bind 127.0.0.1 --directory "$site" 0 || return 1
  world_wait_until "$WORLD_TIMEOUT" "the beacon's server to listen" _e2e_beacon_port || return 1
  E2E_BEACON_URL="http://127.0.0.1:$(_e2e_beacon_port)/zentrel/dist/zentrel-update-beacon.xml"
  e2e_make_browser
}

# A browser stand-in, $WORLD_STATE/bin/browser, that notes the pages it is asked to open in
# $WORLD_STATE/browser.log, one a line.
e2e_make_browser() {
  mkdir -p "$WORLD_STATE/bin"
  printf '#!/bin/sh\nprintf "%%s\\n" "$@" >>"%s"\n' "$WORLD_STATE/browser.log" >"$WORLD_STATE/bin/browser"
  chmod +x "$WORLD_STATE/bin/browser"
}

_e2e_beacon_port() {
  sed -n 's/^Serving HTTP on 127.0.0.1 port \([0-9]*\).*/\1/p' "$WORLD_STATE/logs/beacon.out" | grep .
}

_e2e_browser_opened() {
  grep -qE '^https://[^/]+/zentrel/dist/Zentrel_9\.9\.9\.zip$' "$WORLD_STATE/browser.log" 2>/dev/null
}

case_settings_window() {
  e2e_require "the beacon is served on 127.0.0.1" _e2e_serve_beacon || return
  # The visualizer alone, so that turning it off leaves the bar blank.
  e2e_require "zentrel's settings are written" \
    zentrel_write_defaults '{"showTrackView": false, "showControls": false}' || return
  # The launch never checks for updates (its last check is the launch itself); the tab does.
  ZENTREL_UPDATE_BEACON_URL=$E2E_BEACON_URL BROWSER=$WORLD_STATE/bin/browser \
    e2e_require "zentrel starts" zentrel_start || return
  e2e_require "mpv plays the tone" world_start_player || return
  e2e_require "the bottom Dock-bar window opens" e2e_window_at "Zentrel Dock Bar" "0 910 1512 72" || return
  e2e_check "the Tone visualizer lights the bar of the tone's band" \
    world_wait_until "$WORLD_TIMEOUT" "the tallest bar at x 1035-1057" _e2e_highest_within "Zentrel Dock Bar" 1035 1057

  e2e_require "the desktop entry's Settings action hands over to the running Zentrel" e2e_desktop_action settings ||
    return
  e2e_require "the settings window opens" _e2e_window_shown "Zentrel Settings" || return
  e2e_check "the running Zentrel carries on" world_pid zentrel

  # The visualizer pop-up, by keyboard: "Tone" is the last item, the one above it "Fourier".
  e2e_require "the Dock tab comes up" e2e_click_in "Zentrel Settings" $_E2E_DOCK_TAB || return
  e2e_require "the visualizer pop-up opens" e2e_click_in "Zentrel Settings" $_E2E_VISUALIZER_POPUP || return
  sleep 0.5
  xdotool key --delay 100 Up Return
  e2e_check "choosing Fourier stores it" e2e_setting_becomes dockVisualizer '"Fourier"'
  e2e_check "the bar draws the spectrum instead of the pitch" \
    world_wait_until "$WORLD_TIMEOUT" "the tallest bars outside the tone's band" \
    _e2e_not _e2e_highest_within "Zentrel Dock Bar" 1035 1057

  e2e_require "the visualizer check box is clicked" e2e_click_in "Zentrel Settings" $_E2E_SHOW_VISUALIZER || return
  e2e_check "turning the visualizer off stores it" e2e_setting_becomes showDockVisualizer false
  e2e_check "the bar draws nothing without its visualizer" e2e_window_blank "Zentrel Dock Bar"

  # The whole update check: the tab asks the beacon through libcurl and offers 9.9.9; its download
  # button hands the archive to the browser.
  e2e_require "the Updates tab comes up" e2e_click_in "Zentrel Settings" $_E2E_UPDATES_TAB || return
  e2e_check "the Updates tab offers the newer version's download" _e2e_download_opens
  e2e_check "the beacon was asked for" grep -q "GET /zentrel/dist/zentrel-update-beacon.xml" "$WORLD_STATE/logs/beacon.err"

  # A first start for the action opens the window itself once launched.
  zentrel_stop
  e2e_require "zentrel starts with --settings" world_spawn zentrel "$ZENTREL" --settings || return
  e2e_check "a first start with --settings opens the settings window" _e2e_window_shown "Zentrel Settings"
}

_e2e_not() {
  ! "$@"
}

# Clicks the download button until the browser is asked for the archive of 9.9.9 on the maker's
# host: the button shows once the check's answer has come.
_e2e_download_opens() {
  world_wait_until "$WORLD_TIMEOUT" "the browser to be asked for the archive" _e2e_click_and_check_browser ||
    { echo "the browser was asked for: $(cat "$WORLD_STATE/browser.log" 2>/dev/null)" >&2; return 1; }
}

_e2e_click_and_check_browser() {
  _e2e_browser_opened && return 0
  e2e_click_in "Zentrel Settings" $_E2E_DOWNLOAD_BUTTON >/dev/null 2>&1
  sleep 0.5
  _e2e_browser_opened
}
