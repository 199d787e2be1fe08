/*
 * Concatenates piece count times into one string, with its full length reserved up front.
 */
#include "support/Text.h"

namespace testsupport {

std::string repeated(const std::string& piece, int count) {
  std::string text;
  text.reserve(piece.size() * static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) text += piece;
  return text;
}

}  // namespace testsupport
