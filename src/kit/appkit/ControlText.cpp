/*
 * Keeps plain and attributed text in step. Setting either one replaces both, and an empty
 * attributed string marks the text as plain.
 */
#include "kit/appkit/ControlText.h"

namespace kit {

bool ControlText::setPlain(std::string text) {
  if (plainText == text && attributedText.empty()) return false;
  plainText = std::move(text);
  attributedText = AttributedString();
  return true;
}

bool ControlText::setAttributed(AttributedString text) {
  if (attributedText == text && !attributedText.empty()) return false;
  plainText = text.string();
  attributedText = std::move(text);
  return true;
}

}  // namespace kit
