# A player whose metadata carries 5 MB under a key that nobody reads, renewed every half second:
# Zentrel never converts it, keeps answering at once and keeps drawing the tone.

source "$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/lib/hostile.sh"

_e2e_big_metadata_player() {
  e2e_require "mpv plays the tone" world_start_player || return
  e2e_require "the player with 5 MB of metadata runs" e2e_start_hostile_player --announce 0.5 --blob 5000000 || return
  e2e_require "zentrel starts" zentrel_start || return
  e2e_require "the bottom Dock-bar window opens" e2e_window_at "Zentrel Dock Bar" "0 910 1512 72" || return
  e2e_check "zentrel answers each Reopen within 250 ms, ten a second for 4 s" e2e_reopen_within 250 40 0.1
  e2e_check "the Dock bar still draws the tone" e2e_window_moves "Zentrel Dock Bar"
  e2e_check "zentrel is still running" world_pid zentrel
}

case_big_metadata_player() {
  _e2e_big_metadata_player
  world_kill hostile_player
}
