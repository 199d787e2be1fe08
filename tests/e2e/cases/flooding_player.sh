# A player that floods the bus with Seeked and PropertiesChanged: Zentrel keeps up, answers at once
# when the flood is over, keeps drawing the tone and keeps its memory.

source "$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/lib/hostile.sh"

# Growth of resident memory that a flood may cost, in KiB.
E2E_FLOOD_MEMORY_KIB=40960

_e2e_flooding_player() {
  e2e_hostile_world "the flooding player" || return
  e2e_require "zentrel answers before the flood" e2e_reopen_within 1000 || return
  local before after
  before=$(e2e_zentrel_rss_kib)

  e2e_require "the player floods 10000 signals a second for 5 s" e2e_hostile_flood 10000 5 || return
  e2e_check "zentrel answers each Reopen within 250 ms after the flood" e2e_reopen_within 250 5
  e2e_check "the Dock bar still draws the tone" e2e_window_moves "Zentrel Dock Bar"
  after=$(e2e_zentrel_rss_kib)
  e2e_check "the flood costs zentrel less than $((E2E_FLOOD_MEMORY_KIB / 1024)) MiB ($before → $after KiB)" \
    test $((after - before)) -lt "$E2E_FLOOD_MEMORY_KIB"
  e2e_check "zentrel is still running" world_pid zentrel
}

case_flooding_player() {
  _e2e_flooding_player
  world_kill hostile_player
}
