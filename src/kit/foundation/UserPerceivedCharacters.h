#pragma once

#include <cstddef>
#include <string_view>

namespace kit {

// Text cut by user-perceived characters (Unicode's extended grapheme clusters): a flag, a letter
// with its combining accents or an emoji sequence joined by zero-width joiners counts as one and
// is never cut apart. A byte that is not UTF-8 counts as a character of its own. Safe from any
// thread.

// The first `count` characters of `text`; all of it when it has no more.
std::string_view leadingCharacters(std::string_view text, std::size_t count);

// The longest start of `text` of at most `byteCount` bytes that ends between two characters.
std::string_view leadingWholeCharactersWithin(std::string_view text, std::size_t byteCount);

}  // namespace kit
