# The world's media player: mpv with its MPRIS plugin, playing a generated tone into the null sink.
# Sourced by world.sh.

WORLD_TONE_HZ=440
# The tone is encoded once as a short segment and repeated by an EDL timeline: encoding the whole
# track would take seconds, and the timeline still reports the full length over MPRIS.
WORLD_TONE_SEGMENT=10

_world_mpris_plugin() {
  local candidate
  for candidate in ${WORLD_MPRIS_PLUGIN:-} /usr/lib/mpv-mpris/mpris.so \
    /usr/lib/x86_64-linux-gnu/mpv-mpris/mpris.so /etc/mpv/scripts/mpris.so; do
    [[ -f "$candidate" ]] && { echo "$candidate"; return 0; }
  done
  echo "world: mpv's MPRIS plugin (package mpv-mpris) not found; set WORLD_MPRIS_PLUGIN" >&2
  return 1
}

# Writes an EDL file that plays SEGMENT_FILE for SECONDS.
_world_tone_timeline() {
  local segment=$1 seconds=$2 edl=$3
  local left=$seconds length
  {
    echo "# mpv EDL v0"
    while ((left > 0)); do
      length=$((left < WORLD_TONE_SEGMENT ? left : WORLD_TONE_SEGMENT))
      # %N% quotes a path of N bytes, whatever characters it holds.
      echo "%${#segment}%$segment,0,$length"
      left=$((left - length))
    done
  } >"$edl"
}

# _world_tone_track NUMBER TITLE ARTIST ALBUM SECONDS: writes tone NUMBER of the next player, of
# SECONDS with those tags, and prints the path of the timeline that plays it.
_world_tone_track() {
  local number=$1 title=$2 artist=$3 album=$4 seconds=$5
  local dir="$WORLD_STATE/player"
  mkdir -p "$dir"
  local segment_seconds=$((seconds < WORLD_TONE_SEGMENT ? seconds : WORLD_TONE_SEGMENT))
  local segment="$dir/tone-$WORLD_SPAWN_COUNT-$number.ogg"
  sox -q -n -r 44100 -c 2 --comment "TITLE=$title" --add-comment "ARTIST=$artist" \
    --add-comment "ALBUM=$album" "$segment" synth "$segment_seconds" sine "$WORLD_TONE_HZ" vol 0.5 ||
    { echo "world: sox could not write the tone" >&2; return 1; }
  local edl="$dir/track-$WORLD_SPAWN_COUNT-$number.edl"
  _world_tone_timeline "$segment" "$seconds" "$edl"
  echo "$edl"
}

# world_start_player [TITLE] [ARTIST] [ALBUM] [SECONDS]: starts mpv playing a tone of SECONDS
# (600 by default) with those tags, and returns once its MPRIS name is on the bus and it reports
# Playing. Exports WORLD_PLAYER_BUS_NAME and WORLD_PLAYER_IPC (mpv's JSON IPC socket).
world_start_player() {
  local track
  track=$(_world_tone_track 1 "${1:-Test Tone}" "${2:-Zentrel World}" "${3:-Sine Waves}" "${4:-600}") || return 1
  _world_spawn_player "$track"
}

# world_start_playlist SECONDS "TITLE|ARTIST|ALBUM"...: as world_start_player, with a playlist of
# one tone of SECONDS per track.
world_start_playlist() {
  local seconds=$1 tracks=() entry title artist album track
  shift
  for entry in "$@"; do
    IFS='|' read -r title artist album <<<"$entry"
    track=$(_world_tone_track $((${#tracks[@]} + 1)) "$title" "$artist" "$album" "$seconds") || return 1
    tracks+=("$track")
  done
  _world_spawn_player "${tracks[@]}"
}

_world_spawn_player() {
  if world_pid player >/dev/null; then
    echo "world: a player is already running; world_stop_player first" >&2
    return 1
  fi
  local plugin
  plugin=$(_world_mpris_plugin) || return 1
  export WORLD_PLAYER_IPC="$WORLD_STATE/player/mpv.sock"
  world_spawn player mpv --no-config --no-video --no-terminal --msg-level=all=warn \
    --script="$plugin" --ao=pulse --audio-device="pulse/$WORLD_SINK" \
    --input-ipc-server="$WORLD_PLAYER_IPC" "$@" || return 1
  local pid=$WORLD_LAST_PID
  WORLD_WAIT_FOR=player world_wait_until "$WORLD_TIMEOUT" "mpv's MPRIS name on the bus" \
    _world_player_bus_name "$pid" || return 1
  export WORLD_PLAYER_BUS_NAME
  WORLD_PLAYER_BUS_NAME=$(_world_player_bus_name "$pid")
  WORLD_WAIT_FOR=player world_wait_until "$WORLD_TIMEOUT" "mpv to report Playing" \
    _world_player_is Playing
}

# The plugin takes org.mpris.MediaPlayer2.mpv, or a name with an instance suffix when that is
# owned, so the name is the one whose owner is PID.
_world_player_bus_name() {
  local name
  for name in $(world_bus_names | grep '^org\.mpris\.MediaPlayer2\.mpv'); do
    if [[ "$(world_bus_name_pid "$name")" == "$1" ]]; then
      echo "$name"
      return 0
    fi
  done
  return 1
}

_world_player_is() {
  [[ "$(world_player_status)" == "$1" ]]
}

world_stop_player() {
  local name=${WORLD_PLAYER_BUS_NAME:-}
  world_kill player || return 1
  unset WORLD_PLAYER_BUS_NAME WORLD_PLAYER_IPC
  [[ -z "$name" ]] || world_wait_until "$WORLD_TIMEOUT" "$name to leave the bus" \
    _world_bus_lacks_name "$name"
}

_world_bus_lacks_name() {
  ! world_bus_has_name "$1"
}

# world_mpris_property PROPERTY [INTERFACE]: the player's property as dbus-send prints it.
world_mpris_property() {
  local interface=${2:-org.mpris.MediaPlayer2.Player} reply
  reply=$(timeout "$WORLD_TIMEOUT" dbus-send --session --print-reply \
    --dest="${WORLD_PLAYER_BUS_NAME:?no player is running}" /org/mpris/MediaPlayer2 \
    org.freedesktop.DBus.Properties.Get "string:$interface" "string:$1") || return 1
  sed '1d; 2s/^ *variant *//' <<<"$reply"
}

world_player_status() {
  world_mpris_property PlaybackStatus | sed -n '1s/^string "\(.*\)"$/\1/p'
}

# world_player_metadata KEY: the first value of KEY (xesam:title, xesam:artist, mpris:length …).
world_player_metadata() {
  world_mpris_property Metadata | awk -v key="$1" '
    done { next }
    { line = $0; sub(/^ +/, "", line) }
    !found { if (line == "string \"" key "\"") found = 1; next }
    {
      sub(/^variant +/, "", line)
      if (line == "array [") next
      sub(/^(string|object path|int64|uint64|int32|uint32|double|boolean) /, "", line)
      gsub(/^"|"$/, "", line)
      print line
      done = 1
    }'
}

# The playing track's title is TITLE.
world_player_title_is() {
  [[ "$(world_player_metadata xesam:title)" == "$1" ]]
}

# world_mpris_call METHOD: calls Play, Pause, PlayPause, Stop, Next or Previous on the player.
world_mpris_call() {
  timeout "$WORLD_TIMEOUT" dbus-send --session --print-reply \
    --dest="${WORLD_PLAYER_BUS_NAME:?no player is running}" /org/mpris/MediaPlayer2 \
    "org.mpris.MediaPlayer2.Player.$1" >/dev/null
}

WORLD_STREAMING_BUS_NAME=org.mpris.MediaPlayer2.spotify

# world_start_streaming_double: the streaming client's MPRIS double (doubles/) under its bus name,
# as "streaming_client"; it reports Playing and plays no sound.
world_start_streaming_double() {
  local double
  double="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/doubles/streaming_client_mpris.py"
  world_spawn streaming_client /usr/bin/python3 "$double" || return 1
  WORLD_WAIT_FOR=streaming_client world_wait_until "$WORLD_TIMEOUT" "the double's bus name" \
    world_bus_has_name "$WORLD_STREAMING_BUS_NAME"
}
