# A beacon with about a megabyte of release notes: the settings window that opens on the Updates
# tab shows them and then costs next to nothing while the Dock bar draws the player's sound beside
# it, and the program keeps answering at once.

source "$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/cases/update_check.sh"
source "$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/lib/hostile.sh"

# Percent of one core that the open window may add while nothing changes in it.
E2E_NOTES_CPU_LIMIT=5

# A megabyte of notes (just within what the beacon reader takes), in lines as release notes come.
_e2e_long_notes() {
  local line="Faster bars, fewer wake-ups, and covers that load sooner than before." notes=""
  while ((${#notes} < 1000000)); do notes+="$line"$'\n'; done
  printf '%s' "$notes"
}

# _e2e_zentrel_percent SECONDS: percent of one core that Zentrel used over the next SECONDS.
_e2e_zentrel_percent() {
  local pid before after
  pid=$(world_pid zentrel) || return 1
  before=$(world_cpu_ticks "$pid") || return 1
  sleep "$1"
  after=$(world_cpu_ticks "$pid") || return 1
  echo $(((after - before) * 100 / ($1 * $(getconf CLK_TCK))))
}

_e2e_close_settings() {
  xdotool search --onlyvisible --name "^Zentrel Settings\$" windowclose 2>/dev/null
  world_wait_until "$WORLD_TIMEOUT" "the settings window to close" e2e_no_window "Zentrel Settings"
}

# e2e_settings_cost_within PERCENT SECONDS: what Zentrel uses with the settings window open, less
# what it uses once the window is closed, each over SECONDS.
e2e_settings_cost_within() {
  local open closed
  open=$(_e2e_zentrel_percent "$2") || return 1
  _e2e_close_settings || return 1
  closed=$(_e2e_zentrel_percent "$2") || return 1
  echo "zentrel used $open % of a core with the window open, $closed % without it" >&2
  ((open - closed <= $1))
}

case_long_release_notes() {
  e2e_require "mpv plays the tone" world_start_player || return
  e2e_require "a beacon with a megabyte of release notes is served" e2e_serve_beacon "$(_e2e_long_notes)" || return
  _e2e_week_old_check true
  e2e_require "zentrel starts a week after its last check" zentrel_start || { e2e_stop_beacon; return; }
  e2e_require "the newer version opens the settings window by itself" e2e_settings_open ||
    { world_log_tail zentrel; world_log_tail beacon; e2e_stop_beacon; return; }
  sleep "$E2E_SETTLE"
  e2e_check "zentrel answers each of 4 Reopens within 250 ms" e2e_reopen_within 250 4
  e2e_check "the open window costs at most $E2E_NOTES_CPU_LIMIT % of a core" \
    e2e_settings_cost_within "$E2E_NOTES_CPU_LIMIT" 5
  e2e_stop_beacon
}
