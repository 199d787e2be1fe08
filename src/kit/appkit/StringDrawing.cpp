/*
 * Measures one line of text with the measure the host installed, or, when none is installed,
 * estimates it from the character count and the point size. One function-local static holds the
 * measure: setStringMeasure replaces it and sizeOfString reads it.
 */
#include "kit/appkit/StringDrawing.h"

#include <algorithm>

namespace kit {
namespace {

constexpr double estimatedDesktopFontSize = 13;

StringMeasure& installedMeasure() {
  static StringMeasure measure;
  return measure;
}

Size estimatedSize(const std::string& text, const std::optional<Font>& font) {
  const double size = font ? font->pointSize : estimatedDesktopFontSize;
  // Every byte that does not continue a UTF-8 sequence starts a character.
  const auto characters = std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; });
  // For example, "héllo" at 13 points counts 5 characters, so it is 39 wide and 16.25 high.
  return Size{0.6 * size * static_cast<double>(characters), 1.25 * size};
}

}  // namespace

Size sizeOfString(const std::string& text, const std::optional<Font>& font) {
  const auto& measure = installedMeasure();
  return measure ? measure(text, font) : estimatedSize(text, font);
}

void setStringMeasure(StringMeasure measure) { installedMeasure() = std::move(measure); }

}  // namespace kit
