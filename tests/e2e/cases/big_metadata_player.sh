# Players with huge metadata, each started while Zentrel runs with its popover and its progress bar
# open and renewed every half second: 5 MB under a key that nobody reads, a title of 1 MiB, an
# album of 1 MiB with 10000 artists. Zentrel keeps answering at once and keeps drawing the tone.

source "$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/lib/hostile.sh"
source "$(dirname "${BASH_SOURCE[0]}")/status_item.sh"

# "WHAT|OPTIONS of the double", one player each.
_E2E_BIG_METADATA_PLAYERS=(
  "the player with 5 MB of metadata|--blob 5000000"
  "the player with a title of 1 MiB|--title-bytes 1048576"
  "the player with an album of 1 MiB and 10000 artists|--album-bytes 1048576 --artists 10000"
)

_e2e_popover_shown() {
  _e2e_zentrel_windows | grep -qxF "$E2E_POPOVER_WINDOW"
}

_e2e_stop_hostile_player() {
  world_kill hostile_player &&
    world_wait_until "$WORLD_TIMEOUT" "the hostile player's bus name to go" _world_bus_lacks_name "$E2E_HOSTILE_BUS_NAME"
}

_e2e_big_metadata_player() {
  e2e_require "the status-item watcher runs" e2e_start_watcher || return
  e2e_require "mpv plays the tone" world_start_player || return
  e2e_require "zentrel's settings show the progress bar with the track's texts" \
    zentrel_write_defaults '{"showProgressBar": true, "showProgressBarTrackMeta": true}' || return
  e2e_require "zentrel starts" zentrel_start || return
  e2e_require "the bottom Dock-bar window opens" e2e_window_at "Zentrel Dock Bar" "0 910 1512 72" || return
  e2e_require "the progress bar opens above the bottom Dock" e2e_window_at "Zentrel Progress Bar" "0 871 1512 39" || return
  e2e_require "the status item registers with the watcher" e2e_item_registers || return
  e2e_require "a click on the item opens the popover" e2e_activation_opens_popover || return
  local player what options
  for player in "${_E2E_BIG_METADATA_PLAYERS[@]}"; do
    IFS='|' read -r what options <<<"$player"
    # Word splitting of the options is meant: they are the double's arguments.
    e2e_require "$what starts" e2e_start_hostile_player --announce 0.5 $options || return
    e2e_check "zentrel answers each of 40 Reopens, 0.1 s apart, within 250 ms ($what)" e2e_reopen_within 250 40 0.1
    e2e_check "the popover stays open ($what)" _e2e_popover_shown
    e2e_check "the Dock bar still draws the tone ($what)" e2e_window_moves "Zentrel Dock Bar"
    e2e_require "$what stops" _e2e_stop_hostile_player || return
  done
  e2e_check "zentrel is still running" world_pid zentrel
}

case_big_metadata_player() {
  _e2e_big_metadata_player
  world_kill hostile_player
  world_kill status_watcher
}
