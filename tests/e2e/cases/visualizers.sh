# The visualizers draw the world's 440 Hz tone, captured from "Built-in Microphone"; with the
# visualizer off nothing is captured.

# The capture streams at the sound server that the running Zentrel owns.
_e2e_zentrel_capture_streams() {
  local pid
  pid=$(world_pid zentrel) || return 1
  timeout "$WORLD_TIMEOUT" pactl list source-outputs |
    awk -v pid="\"$pid\"" '$1 == "application.process.id" && $3 == pid { n++ } END { print n + 0 }'
}

_e2e_zentrel_capture_streams_are() {
  [[ "$(_e2e_zentrel_capture_streams)" == "$1" ]]
}

# e2e_zentrel_capture_streams_become N: Zentrel owns N capture streams within the wait bound.
e2e_zentrel_capture_streams_become() {
  world_wait_until "$WORLD_TIMEOUT" "$1 capture stream(s) of zentrel" _e2e_zentrel_capture_streams_are "$1" ||
    { echo "source outputs: $(pactl list source-outputs 2>&1)" >&2; return 1; }
}

case_visualizers() {
  # Only the visualizer draws: no track view or controls beside the Dock.
  local alone='"showTrackView": false, "showControls": false'
  zentrel_write_defaults "{$alone}"
  e2e_require "zentrel starts" zentrel_start || return
  e2e_require "mpv plays the tone" world_start_player || return
  e2e_require "the bottom Dock-bar window opens" e2e_window_at "Zentrel Dock Bar" "0 910 1512 72" || return

  # "Tone" is the default. 440 Hz lies in the 46th of the 64 pitch bands (20 Hz to 1400 Hz in equal
  # ratios, each band reaching half-way to the next); the bars are 1512 / 64 = 23 points wide, so
  # the 46th spans x 1035 to 1057, and the pitch bar is the tallest.
  e2e_check "the Tone visualizer lights the bar of the tone's band" \
    world_wait_until "$WORLD_TIMEOUT" "the tallest bar at x 1035-1057" _e2e_highest_within "Zentrel Dock Bar" 1035 1057

  # The spectrum and the level meter draw while the tone sounds and nothing in silence.
  local visualizer
  for visualizer in Fourier Amplitude; do
    zentrel_stop
    zentrel_write_defaults "{$alone, \"dockVisualizer\": \"$visualizer\"}"
    e2e_require "zentrel starts with the $visualizer visualizer" zentrel_start || return
    e2e_require "mpv plays the tone" world_mpris_call Play || return
    e2e_check "the $visualizer visualizer draws the tone" e2e_window_shows_content "Zentrel Dock Bar"
    e2e_require "mpv pauses" world_mpris_call Pause || return
    e2e_check "the $visualizer visualizer draws nothing in silence" e2e_window_blank "Zentrel Dock Bar"
  done

  # Off while the player pauses: the sound server keeps no stream for Zentrel, until it plays again.
  zentrel_stop
  zentrel_write_defaults "{$alone, \"enableVisualizerAlwaysOn\": false}"
  e2e_require "zentrel starts with the visualizer on only while playing" zentrel_start || return
  e2e_require "mpv plays the tone" world_mpris_call Play || return
  e2e_check "while the player plays Zentrel captures" e2e_zentrel_capture_streams_become 1
  e2e_require "mpv pauses" world_mpris_call Pause || return
  e2e_check "with the visualizer off Zentrel keeps no capture stream" e2e_zentrel_capture_streams_become 0
  e2e_require "mpv plays the tone again" world_mpris_call Play || return
  e2e_check "playing again, Zentrel captures again" e2e_zentrel_capture_streams_become 1
}
