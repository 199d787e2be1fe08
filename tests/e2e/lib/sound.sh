# The world's sound server: PulseAudio with a null sink and a "Built-in Microphone" that hears what
# the sink plays. Sourced by world.sh.

WORLD_SINK=zentrel_sink
WORLD_MIC=builtin_mic
WORLD_MIC_DESCRIPTION="Built-in Microphone"

_world_start_sound() {
  local socket="$XDG_RUNTIME_DIR/pulse/native"
  mkdir -p "$XDG_RUNTIME_DIR/pulse" "$WORLD_STATE/pulse"
  chmod 700 "$XDG_RUNTIME_DIR/pulse"
  # Anonymous access on a socket inside our own 0700 folder: no cookie to share with clients.
  cat >"$WORLD_STATE/pulse/default.pa" <<EOF
load-module module-native-protocol-unix auth-anonymous=1 auth-cookie-enabled=0 socket=$socket
load-module module-null-sink sink_name=$WORLD_SINK sink_properties='device.description="Zentrel Sink"'
load-module module-remap-source master=$WORLD_SINK.monitor source_name=$WORLD_MIC source_properties='device.description="$WORLD_MIC_DESCRIPTION"'
set-default-sink $WORLD_SINK
set-default-source $WORLD_MIC
EOF
  # Clients never start a server of their own, in this world or in the user's.
  printf 'autospawn = no\n' >"$WORLD_STATE/pulse/client.conf"
  export PULSE_CLIENTCONFIG="$WORLD_STATE/pulse/client.conf"
  export PULSE_COOKIE="$WORLD_STATE/pulse/cookie"
  export PULSE_RUNTIME_PATH="$XDG_RUNTIME_DIR/pulse"
  export PULSE_STATE_PATH="$WORLD_STATE/pulse/state"
  export PULSE_SERVER="unix:$socket"

  # As root, pulseaudio only warns that it is "not intended to be run as root" and runs as a
  # per-user daemon; --system is not needed. It stays in the foreground so that world_spawn
  # records its own pid, never exits on idle, and asks for no realtime scheduling (no rtkit).
  world_spawn pulse pulseaudio -n -F "$WORLD_STATE/pulse/default.pa" --daemonize=no \
    --exit-idle-time=-1 --disallow-exit --use-pid-file=no \
    --realtime=no --high-priority=no --log-target=stderr --log-level=notice || return 1
  WORLD_WAIT_FOR=pulse world_wait_until "$WORLD_TIMEOUT" "PulseAudio to answer" \
    _world_source_exists "$WORLD_MIC"
}

_world_source_exists() {
  timeout "$WORLD_TIMEOUT" pactl list short sources | cut -f2 | grep -xF "$1" >/dev/null
}

# Prints the description of source NAME.
world_source_description() {
  timeout "$WORLD_TIMEOUT" pactl list sources | awk -v name="$1" '
    /^\tName: / { current = substr($0, 8) }
    /^\tDescription: / && current == name && !done { print substr($0, 15); done = 1 }'
}

# world_add_other_source [DESCRIPTION] [NAME]: a second, silent input device; prints its name.
world_add_other_source() {
  local description=${1:-Studio Microphone} name=${2:-other_mic}
  timeout "$WORLD_TIMEOUT" pactl load-module module-null-source "source_name=$name" \
    "description='$description'" >/dev/null || return 1
  world_wait_until "$WORLD_TIMEOUT" "source $name" _world_source_exists "$name" || return 1
  echo "$name"
}

world_set_default_source() {
  timeout "$WORLD_TIMEOUT" pactl set-default-source "$1"
}

world_default_source() {
  timeout "$WORLD_TIMEOUT" pactl get-default-source
}

# world_capture_level [SOURCE] [SECONDS]: records SOURCE (the microphone by default) for SECONDS
# (1 by default) and prints "RMS FREQUENCY": the RMS amplitude from 0 to 1 and the rough
# frequency in Hz of what it heard.
world_capture_level() {
  local source=${1:-$WORLD_MIC} seconds=${2:-1}
  local rate=44100
  local bytes=$((rate * 2 * seconds))
  local raw="$WORLD_STATE/capture.raw"
  # parec ends on the broken pipe once head has enough; the byte count below tells success.
  timeout $((seconds + WORLD_TIMEOUT)) parec --device="$source" --raw --format=s16le \
    --rate=$rate --channels=1 --latency-msec=50 2>/dev/null | head -c "$bytes" >"$raw" || true
  local got
  got=$(stat -c %s "$raw")
  ((got == bytes)) || { echo "world: captured $got of $bytes bytes from $source" >&2; return 1; }
  sox -t raw -r $rate -e signed -b 16 -c 1 "$raw" -n stat 2>&1 | awk '
    /^RMS +amplitude:/ { rms = $3 }
    /^Rough +frequency:/ { frequency = $3 }
    END { if (rms == "") exit 1; print rms, frequency }'
}

# world_stop_sound: the world's sound server goes away, as when the user's crashes or restarts.
# Players that play into it quit with it.
world_stop_sound() {
  world_kill pulse
}

# world_start_sound: starts the server again after world_stop_sound, with the same sink and
# microphone, and returns once it answers.
world_start_sound() {
  _world_start_sound
}

# world_play_tone [SECONDS]: plays the world's tone into the sink for SECONDS (60 by default)
# under the name "tone", without a player on the bus.
world_play_tone() {
  local seconds=${1:-60}
  local tone="$WORLD_STATE/tone-$seconds.wav"
  [[ -f "$tone" ]] || sox -q -n -r 44100 -c 2 "$tone" synth "$seconds" sine "$WORLD_TONE_HZ" vol 0.5 ||
    { echo "world: sox could not write the tone" >&2; return 1; }
  world_spawn tone paplay --device="$WORLD_SINK" "$tone"
}

# world_restore_sound: after a case that stopped the server or played the tone, the next one finds
# the server running and silent.
world_restore_sound() {
  world_kill tone
  world_pid pulse >/dev/null || world_start_sound
}
