# A player that takes 450 ms to answer any read and announces a new track every 2 s: Zentrel never
# waits for it and keeps drawing the tone.

source "$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/lib/hostile.sh"

case_slow_player() {
  e2e_hostile_player_case "the slow player" 20 0.25 --slow 0.45 --announce 2
}
