# A player whose metadata carries 5 MB under a key that nobody reads, renewed every half second:
# Zentrel never converts it, keeps answering at once and keeps drawing the tone.

source "$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/lib/hostile.sh"

case_big_metadata_player() {
  e2e_hostile_player_case "the player with 5 MB of metadata" 40 0.1 --announce 0.5 --blob 5000000
}
