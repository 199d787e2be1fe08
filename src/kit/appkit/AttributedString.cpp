/*
 * Keeps text as a list of runs with their attributes; string() joins them, and addAttributes
 * overrides per run only the attributes that are set.
 */
#include "kit/appkit/AttributedString.h"

namespace kit {

AttributedString::AttributedString(std::string text, TextAttributes attributes) {
  // Empty text adds no run, so AttributedString("") is empty().
  if (!text.empty()) textRuns.push_back(AttributedRun{std::move(text), std::move(attributes)});
}

std::string AttributedString::string() const {
  std::string text;
  for (const auto& run : textRuns) text += run.text;
  return text;
}

void AttributedString::append(const AttributedString& other) {
  // Runs are copied as they are; neighbouring runs with equal attributes are not merged.
  textRuns.insert(textRuns.end(), other.textRuns.begin(), other.textRuns.end());
}

void AttributedString::addAttributes(const TextAttributes& attributes) {
  for (auto& run : textRuns) {
    if (attributes.font) run.attributes.font = attributes.font;
    if (attributes.foregroundColor) run.attributes.foregroundColor = attributes.foregroundColor;
    if (attributes.paragraphStyle) run.attributes.paragraphStyle = attributes.paragraphStyle;
    // A zero offset counts as unset, so this cannot set an offset back to zero.
    if (attributes.baselineOffset != 0) run.attributes.baselineOffset = attributes.baselineOffset;
  }
}

}  // namespace kit
