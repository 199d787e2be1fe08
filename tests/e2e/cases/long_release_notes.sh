# A beacon with about a megabyte of release notes: the settings window that opens on the Updates
# tab shows them and then stays idle, and the program keeps answering at once.

source "$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/cases/update_check.sh"
source "$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/lib/hostile.sh"

# Percent of one core that the open window may cost while nothing changes in it.
E2E_NOTES_CPU_LIMIT=5

# About a megabyte of notes, in lines as release notes come.
_e2e_long_notes() {
  local line="Faster bars, fewer wake-ups, and covers that load sooner than before." notes=""
  while ((${#notes} < 1048576)); do notes+="$line"$'\n'; done
  printf '%s' "$notes"
}

# Clock ticks of user and system time of all the running Zentrel's threads.
_e2e_zentrel_ticks() {
  local stat fields
  read -r stat <"/proc/$(world_pid zentrel)/stat" || return 1
  read -r -a fields <<<"${stat##*) }"
  echo $((fields[11] + fields[12]))
}

# e2e_zentrel_idle_within PERCENT SECONDS
e2e_zentrel_idle_within() {
  local before after
  before=$(_e2e_zentrel_ticks) || return 1
  sleep "$2"
  after=$(_e2e_zentrel_ticks) || return 1
  local percent=$(((after - before) * 100 / ($2 * $(getconf CLK_TCK))))
  echo "zentrel used $percent % of a core" >&2
  ((percent <= $1))
}

case_long_release_notes() {
  e2e_require "a beacon with a megabyte of release notes is served" e2e_serve_beacon "$(_e2e_long_notes)" || return
  _e2e_week_old_check true
  e2e_require "zentrel starts a week after its last check" zentrel_start || { e2e_stop_beacon; return; }
  e2e_require "the newer version opens the settings window by itself" e2e_settings_open || { e2e_stop_beacon; return; }
  sleep "$E2E_SETTLE"
  e2e_check "the open window leaves zentrel idle (at most $E2E_NOTES_CPU_LIMIT % of a core)" \
    e2e_zentrel_idle_within "$E2E_NOTES_CPU_LIMIT" 5
  e2e_check "zentrel answers each of 4 Reopens within 250 ms" e2e_reopen_within 250 4
  e2e_stop_beacon
}
