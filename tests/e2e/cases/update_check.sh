# The weekly update check at launch, against a beacon on the loopback interface that names a newer
# version: with "automaticallyOpenUpdatesTab" the settings window opens by itself; without it none
# does; either way the check's date is stored. The first launch asks nothing.

E2E_BEACON_SERVER="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/doubles/update_beacon_server.py"
E2E_BEACON_FOLDER="$WORLD_STATE/beacon"
E2E_BEACON_PATH=/zentrel/dist/zentrel-update-beacon.xml

# e2e_serve_beacon [NOTES]: serves a beacon naming version 99.0 for any release, with those
# release notes ("Everything is better." by default), and points the program's check at it.
e2e_serve_beacon() {
  rm -rf "$E2E_BEACON_FOLDER"
  mkdir -p "$E2E_BEACON_FOLDER$(dirname "$E2E_BEACON_PATH")"
  printf '%s\n' '<?xml version="1.0" encoding="UTF-8"?>' '<app>' \
    '  <latestVersion>99.0</latestVersion>' '  <minDeployment>0</minDeployment>' \
    "  <releaseNotes>${1:-Everything is better.}</releaseNotes>" '</app>' >"$E2E_BEACON_FOLDER$E2E_BEACON_PATH"
  world_spawn beacon /usr/bin/python3 "$E2E_BEACON_SERVER" "$E2E_BEACON_FOLDER" || return 1
  WORLD_WAIT_FOR=beacon world_wait_until "$WORLD_TIMEOUT" "the beacon's server to listen" \
    test -s "$E2E_BEACON_FOLDER/port" || return 1
  export ZENTREL_UPDATE_BEACON_URL="http://127.0.0.1:$(cat "$E2E_BEACON_FOLDER/port")$E2E_BEACON_PATH"
}

e2e_stop_beacon() {
  unset ZENTREL_UPDATE_BEACON_URL
  world_kill beacon
}

# Settings whose last check lies eight days back.
_e2e_week_old_check() {
  local eightDaysAgo=$(($(date +%s) - 8 * 86400))
  zentrel_write_defaults "{\"lastUpdateCheckDateTime\": {\"date\": $eightDaysAgo}, \"automaticallyOpenUpdatesTab\": $1}"
}

_e2e_beacon_requests() {
  grep -c "^GET $E2E_BEACON_PATH\$" "$WORLD_STATE/logs/beacon.out"
}

# e2e_beacon_asked COUNT: the beacon's server has answered COUNT requests for the beacon, now and
# after the program has had time to settle.
e2e_beacon_asked() {
  sleep "$E2E_SETTLE"
  (($(_e2e_beacon_requests) == $1)) || { echo "$(_e2e_beacon_requests) requests for the beacon" >&2; return 1; }
}

_e2e_check_date_is_recent() {
  python3 - "$XDG_CONFIG_HOME/zentrel/defaults.json" <<'PYTHON'
import json, sys, time
stored = json.load(open(sys.argv[1]))["lastUpdateCheckDateTime"]["date"]
sys.exit(0 if time.time() - 60 < stored <= time.time() + 1 else 1)
PYTHON
}

# The check's date is stored as the moment of the check within the wait bound.
e2e_check_date_stored() {
  world_wait_until "$WORLD_TIMEOUT" "the check's date to be stored" _e2e_check_date_is_recent ||
    { echo "stored: $(cat "$XDG_CONFIG_HOME/zentrel/defaults.json")" >&2; return 1; }
}

_e2e_settings_shown() {
  [[ -n "$(e2e_shown_windows "Zentrel Settings")" ]]
}

e2e_settings_open() {
  world_wait_until "$WORLD_TIMEOUT" "the settings window" _e2e_settings_shown
}

case_update_check() {
  e2e_require "the beacon is served on the loopback interface" e2e_serve_beacon || return

  e2e_require "zentrel starts for the first time" zentrel_start || return
  e2e_check "the first launch does not ask the beacon" e2e_beacon_asked 0
  zentrel_stop

  _e2e_week_old_check true
  e2e_require "zentrel starts a week after its last check" zentrel_start || return
  e2e_check "the launch asks the beacon once" e2e_beacon_asked 1
  e2e_check "the newer version opens the settings window by itself" e2e_settings_open
  e2e_check "the check's date is stored" e2e_check_date_stored
  zentrel_stop

  _e2e_week_old_check false
  e2e_require "zentrel starts again a week after its last check" zentrel_start || return
  e2e_check "the launch asks the beacon again" e2e_beacon_asked 2
  e2e_check "without automaticallyOpenUpdatesTab no settings window opens" e2e_no_window "Zentrel Settings"
  e2e_check "the check's date is stored again" e2e_check_date_stored

  e2e_stop_beacon
}
