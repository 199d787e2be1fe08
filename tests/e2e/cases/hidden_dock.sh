# A Dock thinner than 6 points counts as hidden: the bar keeps its window but shows nothing in it.
case_hidden_dock() {
  # A cyan tint fills the Dock area, so the bar shows content without depending on the sound.
  zentrel_write_defaults '{"showDockTint": true, "dockTintColor": "Cyan"}'
  e2e_require "zentrel starts" zentrel_start || return
  e2e_require "mpv plays" world_start_player || return
  e2e_require "the bottom Dock-bar window opens" e2e_window_at "Zentrel Dock Bar" "0 910 1512 72" || return
  e2e_check "the Dock-bar window shows its content over a visible Dock" \
    e2e_window_shows_content "Zentrel Dock Bar"

  world_set_dock bottom 4
  e2e_check "a Dock 4 points thin hides the Dock-bar window's content" e2e_window_blank "Zentrel Dock Bar"

  world_set_dock bottom 6
  e2e_check "a Dock 6 points thick shows the content again" e2e_window_shows_content "Zentrel Dock Bar"

  # A hidden Dock on another edge: the new bar opens there, 2 points thinner, with nothing shown.
  world_set_dock left 4
  e2e_check "a hidden Dock on the left edge gets the left window" e2e_window_at "Zentrel Dock Bar" "0 25 2 957"
  e2e_check "the left window over a hidden Dock shows nothing" e2e_window_blank "Zentrel Dock Bar"
}
