# A player that takes 450 ms to answer any read and announces a new track every 2 s: Zentrel never
# waits for it and keeps drawing the tone.

source "$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/lib/hostile.sh"

_e2e_slow_player() {
  e2e_require "mpv plays the tone" world_start_player || return
  e2e_require "the slow player runs" e2e_start_hostile_player --slow 0.45 --announce 2 || return
  e2e_require "zentrel starts" zentrel_start || return
  e2e_require "the bottom Dock-bar window opens" e2e_window_at "Zentrel Dock Bar" "0 910 1512 72" || return
  e2e_check "zentrel answers each Reopen within 250 ms, four a second for 5 s" e2e_reopen_within 250 20
  e2e_check "the Dock bar still draws the tone" e2e_window_moves "Zentrel Dock Bar"
  e2e_check "zentrel is still running" world_pid zentrel
}

case_slow_player() {
  _e2e_slow_player
  world_kill hostile_player
}
