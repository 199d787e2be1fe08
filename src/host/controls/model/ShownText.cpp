/*
 * Cuts a text longer than shownTextLimit bytes back to whole characters and appends an ellipsis.
 */
#include "host/controls/model/ShownText.h"

#include "kit/foundation/UserPerceivedCharacters.h"

namespace zentrel::host {

std::string shownText(std::string_view text) {
  if (text.size() <= shownTextLimit) return std::string(text);
  return std::string(kit::leadingWholeCharactersWithin(text, shownTextLimit)) + "\u2026";
}

}  // namespace zentrel::host
