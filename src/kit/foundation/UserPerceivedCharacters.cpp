#include "kit/foundation/UserPerceivedCharacters.h"

#include <utf8proc.h>

namespace kit {
namespace {

// Calls `atEnd` with the byte offset where each character of `text` ends, in order, until it
// returns false or the text ends.
template <class AtEnd>
void forEachCharacterEnd(std::string_view text, AtEnd atEnd) {
  std::size_t offset = 0;
  bool inCharacter = false;
  utf8proc_int32_t previous = 0;
  // Carries what the breaking rules of flags and emoji sequences need to know of earlier code points.
  utf8proc_int32_t state = 0;
  while (offset < text.size()) {
    utf8proc_int32_t codePoint = -1;
    const utf8proc_ssize_t length =
        utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data() + offset),
                         static_cast<utf8proc_ssize_t>(text.size() - offset), &codePoint);
    if (length <= 0) {
      if (inCharacter && !atEnd(offset)) return;
      ++offset;
      inCharacter = false;
      state = 0;
      if (!atEnd(offset)) return;
      continue;
    }
    if (inCharacter && utf8proc_grapheme_break_stateful(previous, codePoint, &state) && !atEnd(offset)) return;
    previous = codePoint;
    inCharacter = true;
    offset += static_cast<std::size_t>(length);
  }
  if (inCharacter) atEnd(offset);
}

}  // namespace

std::string_view leadingCharacters(std::string_view text, std::size_t count) {
  if (count == 0) return text.substr(0, 0);
  std::size_t end = 0;
  std::size_t taken = 0;
  forEachCharacterEnd(text, [&](std::size_t characterEnd) {
    end = characterEnd;
    return ++taken < count;
  });
  return text.substr(0, end);
}

std::string_view leadingWholeCharactersWithin(std::string_view text, std::size_t byteCount) {
  std::size_t end = 0;
  forEachCharacterEnd(text, [&](std::size_t characterEnd) {
    if (characterEnd > byteCount) return false;
    end = characterEnd;
    return true;
  });
  return text.substr(0, end);
}

}  // namespace kit
