#!/usr/bin/env bash
# Runs Zentrel end to end: starts the world of world.sh, runs every case of cases/ against the
# program, prints "ok" or "FAIL" per check and a closing "N passed, N failed", and stops everything
# it started. The whole run is bounded in time.
#
#   tests/e2e/run.sh PATH_TO_ZENTREL
#   E2E_ONLY="NAME ..." tests/e2e/run.sh PATH_TO_ZENTREL     only the cases named
#
# A case is a file cases/NAME.sh that defines the function case_NAME. Each case starts from a world
# with the Dock at the bottom (74 points under a menu bar of 25), no settings, no player and no
# program; whatever it leaves running is stopped after it.
set -uo pipefail

# A hang guard, not a speed target: a loaded 2-core machine takes several times a quiet one.
: "${E2E_TIME_LIMIT:=1500}"
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/world.sh"
source "$here/lib/zentrel.sh"
world_bounded "$E2E_TIME_LIMIT" "$0" "$@"
zentrel_program_argument "$@"

e2e_fresh_case() {
  world_set_dock bottom 74 && rm -rf "$XDG_CONFIG_HOME/zentrel"
}

e2e_end_case() {
  zentrel_stop
  if world_pid player >/dev/null; then world_stop_player; fi
}

if ! world_start; then
  echo "FAIL the end-to-end world starts"
  echo "0 passed, 1 failed"
  exit 1
fi

for file in "$here"/cases/*.sh; do
  name=$(basename "$file" .sh)
  if [[ -n "${E2E_ONLY:-}" && " $E2E_ONLY " != *" $name "* ]]; then
    continue
  fi
  echo "# $name"
  source "$file"
  if e2e_require "the world is reset for $name" e2e_fresh_case; then
    "case_$name"
  fi
  e2e_end_case
done

if ! world_stop; then
  echo "FAIL the world stops everything it started"
  E2E_FAILED=$((E2E_FAILED + 1))
fi
echo "$E2E_PASSED passed, $E2E_FAILED failed"
((E2E_FAILED == 0))
