# The sound server quits and comes back while a Dock-bar window shows a visualizer: Zentrel opens
# its input again by itself and the visualizer draws again. The player is the streaming client's
# double, which plays no sound and outlives the server; the tone comes from paplay.

# Zentrel tries again after 0.5, 1, 2, 4 and 8 s: well within this bound of the server's return.
E2E_SOUND_RETURN_BOUND=20

_e2e_sound_server_restart() {
  e2e_require "zentrel's settings are written" zentrel_write_defaults \
    '{"dockVisualizer": "Amplitude", "showTrackView": false, "showControls": false}' || return
  e2e_require "the streaming client's double plays" world_start_streaming_double || return
  e2e_require "zentrel starts" zentrel_start || return
  e2e_require "the Dock-bar window opens" e2e_window_at "Zentrel Dock Bar" "0 910 1512 72" || return
  e2e_require "the tone plays" world_play_tone || return
  e2e_check "the Amplitude visualizer draws the tone" e2e_window_shows_content "Zentrel Dock Bar"
  e2e_require "the tone stops" world_kill tone || return
  e2e_check "the visualizer draws nothing in silence" e2e_window_blank "Zentrel Dock Bar"

  e2e_require "the sound server quits" world_stop_sound || return
  e2e_check "zentrel notices that its input ended" e2e_zentrel_logs "the sound input ended"
  e2e_require "the sound server starts again" world_start_sound || return
  e2e_require "the tone plays again" world_play_tone || return
  e2e_check "the visualizer draws again within ${E2E_SOUND_RETURN_BOUND}s" \
    e2e_window_shows_content_within "$E2E_SOUND_RETURN_BOUND" "Zentrel Dock Bar"
  e2e_check "zentrel logs that its input is back" e2e_zentrel_logs "the sound input is back"
  e2e_check "zentrel is still running" world_pid zentrel
}

case_sound_server_restart() {
  _e2e_sound_server_restart
  world_kill streaming_client
  world_restore_sound
}
