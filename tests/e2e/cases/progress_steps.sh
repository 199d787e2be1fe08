# The progress-bar window's fill moves on screen between the player's ticks, at the track's pace,
# on a track short enough that the fill grows faster than the visualizer draws. The world has no
# compositor, so the window's shape follows the fill too. The window lies at 0,871 (1512 x 39);
# its track runs from x 160 to 1506, and its middle row is row 19.

_E2E_STEPS_BAR="Zentrel Progress Bar"
_E2E_STEPS_TRACK_SECONDS=60
_E2E_STEPS_TRACK_WIDTH=1346
_E2E_STEPS_ROW="1512x1+0+19"
# Inside the fill at any progress: the bar keeps 20 points at the start.
_E2E_STEPS_FILL_X=163

# The x where the fill ends on the middle row: the first pixel from the fill's start on that differs
# from it.
_e2e_steps_fill_end() {
  e2e_window_picture "$_E2E_STEPS_BAR" -crop "$_E2E_STEPS_ROW" +repage -depth 8 txt:- |
    awk -F'[ ,:]+' -v start="$_E2E_STEPS_FILL_X" '
      NR > 1 { colour[$1] = $0; sub(/^[^#]*/, "", colour[$1]); sub(/ .*/, "", colour[$1]) }
      END {
        x = start
        while ((x + 1) in colour && colour[x + 1] == colour[start]) x++
        print x + 1
      }'
}

# Samples the fill's end as often as screenshots allow for SECONDS, a "TIME END" line each.
_e2e_steps_samples() {
  local until end
  until=$(awk -v now="${EPOCHREALTIME/,/.}" -v s="$1" 'BEGIN { printf "%.3f", now + s }')
  while awk -v now="${EPOCHREALTIME/,/.}" -v until="$until" 'BEGIN { exit !(now < until) }'; do
    end=$(_e2e_steps_fill_end) || return 1
    echo "${EPOCHREALTIME/,/.} $end"
  done
}

# Every sample a quarter of a second or more after the one before shows the fill further on, and
# the fill moves at the track's pace within a third. The first ticks are let by: the first one sets
# the fill back to its start.
_e2e_steps_fill_glides() {
  local samples
  sleep 2
  samples=$(_e2e_steps_samples 3) || return 1
  awk -v pace="$(awk -v w="$_E2E_STEPS_TRACK_WIDTH" -v s="$_E2E_STEPS_TRACK_SECONDS" 'BEGIN { print w / s }')" '
    NR == 1 { firstTime = $1; firstEnd = $2 }
    NR > 1 && $1 - lastTime >= 0.25 && $2 <= lastEnd { stuck++; print "the fill stood still at " $2 " for " $1 - lastTime " s" > "/dev/stderr" }
    { lastTime = $1; lastEnd = $2; n++ }
    END {
      speed = (lastEnd - firstEnd) / (lastTime - firstTime)
      if (n < 4) { print "only " n " samples" > "/dev/stderr"; exit 1 }
      if (speed < pace * 2 / 3 || speed > pace * 4 / 3) {
        printf "the fill moved %.1f px/s for a pace of %.1f\n", speed, pace > "/dev/stderr"; exit 1
      }
      exit stuck > 0
    }' <<<"$samples"
}

case_progress_steps() {
  e2e_require "mpv plays a track of $_E2E_STEPS_TRACK_SECONDS s" \
    world_start_player "Test Tone" "Zentrel World" "Sine Waves" "$_E2E_STEPS_TRACK_SECONDS" || return
  e2e_require "zentrel starts" zentrel_start || return
  e2e_require "the progress-bar window opens" e2e_window_at "$_E2E_STEPS_BAR" "0 871 1512 39" || return
  e2e_require "the fill shows" e2e_window_shows_content "$_E2E_STEPS_BAR" || return
  e2e_check "the fill glides at the track's pace between the player's ticks" _e2e_steps_fill_glides
}
