# The popover with no player running offers to launch one. Its music-player button starts the
# desktop's default application for audio files, found through its desktop entry, when that is one
# of the players Zentrel follows, rather than the first installed one: two stand-in players are
# installed as desktop entries, the second of them the default for audio/mpeg, and starts mpv.

source "$(dirname "${BASH_SOURCE[0]}")/status_popover.sh"

# The launch buttons, in X's coordinates from the popover's top left.
_E2E_LAUNCH_STREAMING_CLIENT="150 339"
_E2E_LAUNCH_MUSIC_PLAYER="150 365"
# Desktop entries of players Zentrel follows: the first in its order, and the one made the default.
_E2E_FIRST_PLAYER_ENTRY=org.gnome.Rhythmbox3.desktop
_E2E_DEFAULT_PLAYER_ENTRY=audacious.desktop

# _e2e_install_player ENTRY SCRIPT: a desktop entry ENTRY whose command is SCRIPT.
_e2e_install_player() {
  mkdir -p "$XDG_DATA_HOME/applications" &&
    printf '[Desktop Entry]\nType=Application\nName=%s\nExec=%s\nMimeType=audio/mpeg;\n' \
      "${1%.desktop}" "$2" >"$XDG_DATA_HOME/applications/$1"
}

# Two stand-ins: each notes its entry in launches.log; the default one then becomes mpv playing a
# tone, with its pid in stand_in.pid.
_e2e_install_stand_ins() {
  local plugin track bin="$WORLD_STATE/bin"
  plugin=$(_world_mpris_plugin) || return 1
  track=$(_world_tone_track 1 "Launched Tone" "Stand-in" "Desktop Entry" 60) || return 1
  mkdir -p "$bin"
  printf '#!/bin/sh\necho %s >>"%s"\n' "$_E2E_FIRST_PLAYER_ENTRY" "$WORLD_STATE/launches.log" >"$bin/first-player"
  cat >"$bin/default-player" <<SCRIPT
#!/bin/sh
echo $_E2E_DEFAULT_PLAYER_ENTRY >>"$WORLD_STATE/launches.log"
echo \$\$ >"$WORLD_STATE/stand_in.pid"
exec mpv --no-config --no-video --no-terminal --msg-level=all=warn --script="$plugin" --ao=pulse \
  --audio-device="pulse/$WORLD_SINK" "$track"
SCRIPT
  chmod +x "$bin/first-player" "$bin/default-player"
  _e2e_install_player "$_E2E_FIRST_PLAYER_ENTRY" "$bin/first-player" &&
    _e2e_install_player "$_E2E_DEFAULT_PLAYER_ENTRY" "$bin/default-player" &&
    printf '[Default Applications]\naudio/mpeg=%s\n' "$_E2E_DEFAULT_PLAYER_ENTRY" >"$XDG_CONFIG_HOME/mimeapps.list"
}

_e2e_launches() {
  cat "$WORLD_STATE/launches.log" 2>/dev/null
}

_e2e_launched() {
  [[ "$(_e2e_launches)" == "$1" ]]
}

_e2e_stand_in_on_bus() {
  local pid
  pid=$(cat "$WORLD_STATE/stand_in.pid" 2>/dev/null) || return 1
  world_bus_names | grep '^org\.mpris\.MediaPlayer2\.mpv' | while read -r name; do
    [[ "$(world_bus_name_pid "$name")" == "$pid" ]] && echo "$name"
  done | grep -q .
}

_e2e_stop_stand_in() {
  local pid
  pid=$(cat "$WORLD_STATE/stand_in.pid" 2>/dev/null) || return 0
  kill "$pid" 2>/dev/null
  world_wait_until "$WORLD_TIMEOUT" "the stand-in player to end" _e2e_process_gone "$pid"
  rm -f "$WORLD_STATE/stand_in.pid" "$XDG_CONFIG_HOME/mimeapps.list"
  rm -f "$XDG_DATA_HOME/applications/$_E2E_FIRST_PLAYER_ENTRY" "$XDG_DATA_HOME/applications/$_E2E_DEFAULT_PLAYER_ENTRY"
}

_e2e_process_gone() {
  ! kill -0 "$1" 2>/dev/null
}

e2e_nothing_launched() {
  sleep "$E2E_SETTLE"
  [[ -z "$(_e2e_launches)" ]] || { echo "launched: $(_e2e_launches)" >&2; return 1; }
  ! world_bus_has_name org.mpris.MediaPlayer2.spotify || { echo "a streaming client runs" >&2; return 1; }
}

case_popover_no_player() {
  e2e_require "two stand-in players are installed, the second the default for audio" _e2e_install_stand_ins || return
  e2e_require "the status-item watcher runs" e2e_start_watcher || return
  e2e_require "zentrel starts with no player running" zentrel_start || return
  e2e_require "the status item registers with the watcher" e2e_item_registers || return
  e2e_require "a click on the item opens the popover" e2e_activation_opens_popover || return

  e2e_check "the streaming client's launch button is clicked" e2e_click_in "$E2E_POPOVER_WINDOW" $_E2E_LAUNCH_STREAMING_CLIENT
  e2e_check "with no streaming client installed, nothing starts" e2e_nothing_launched
  e2e_check "the log says the streaming client is not installed" \
    grep -q "no installed player for com.spotify.client" "$WORLD_STATE/logs/zentrel.err" "$WORLD_STATE/logs/zentrel.out"

  e2e_check "the music player's launch button is clicked" e2e_click_in "$E2E_POPOVER_WINDOW" $_E2E_LAUNCH_MUSIC_PLAYER
  e2e_check "the default audio application's entry starts, and only it" \
    world_wait_until "$WORLD_TIMEOUT" "the default player's launch" _e2e_launched "$_E2E_DEFAULT_PLAYER_ENTRY"
  e2e_check "the stand-in player joins the bus as mpv" \
    world_wait_until "$WORLD_TIMEOUT" "the stand-in's MPRIS name" _e2e_stand_in_on_bus
  e2e_check "zentrel follows it: the Dock-bar window opens" e2e_window_at "Zentrel Dock Bar" "0 910 1512 72"
  _e2e_stop_stand_in
  world_kill status_watcher
}
