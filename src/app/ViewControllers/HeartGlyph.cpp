/*
 * Picks the heart's action label: Spotify gets library wording, any other player gets Love or
 * Unlove, each chosen by the loved state.
 */
#include "app/ViewControllers/HeartGlyph.h"

namespace zentrel {

std::string heartActionName(const std::string& player, bool loved) {
  if (player == "Spotify") return loved ? "Remove from Library" : "Save to Library";
  return loved ? "Unlove" : "Love";
}

}  // namespace zentrel
