#include "app/Global/CoverFileName.h"

#include <cstddef>
#include <cstdint>
#include <optional>

#include "kit/foundation/UserPerceivedCharacters.h"

namespace zentrel {
namespace {

constexpr std::string_view coverExtension = ".jpeg";
constexpr std::string_view untitledCover = "Album Cover";
constexpr std::string_view replacementCharacter = "\uFFFD";
// The longest file name Linux file systems take, in bytes.
constexpr std::size_t maximumFileNameBytes = 255;

struct DecodedCharacter {
  char32_t codePoint;
  std::size_t length;
};

// One well-formed UTF-8 sequence at the start of `text`: no overlong forms, no surrogates, nothing
// past U+10FFFF. None when the first byte starts no such sequence.
std::optional<DecodedCharacter> decodeCharacter(std::string_view text) {
  const auto byte = [&](std::size_t index) { return static_cast<std::uint8_t>(text[index]); };
  const std::uint8_t lead = byte(0);
  if (lead < 0x80) return DecodedCharacter{lead, 1};
  std::size_t length = 0;
  char32_t codePoint = 0;
  char32_t smallest = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, codePoint = lead & 0x1F, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, codePoint = lead & 0x0F, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, codePoint = lead & 0x07, smallest = 0x10000;
  } else {
    return std::nullopt;
  }
  if (text.size() < length) return std::nullopt;
  for (std::size_t index = 1; index < length; ++index) {
    if ((byte(index) & 0xC0) != 0x80) return std::nullopt;
    codePoint = (codePoint << 6) | (byte(index) & 0x3F);
  }
  const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
  if (codePoint < smallest || surrogate || codePoint > 0x10FFFF) return std::nullopt;
  return DecodedCharacter{codePoint, length};
}

// Characters that would break a name over lines or hide in it: C0, DEL, C1, and the Unicode line
// and paragraph separators.
bool breaksTheName(char32_t codePoint) {
  return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F) || codePoint == 0x2028 ||
         codePoint == 0x2029;
}

// Characters that show nothing readable on their own in a file manager.
bool showsNothing(char32_t codePoint) {
  switch (codePoint) {
    case U' ':
    case U'.':
    case 0x00A0:  // no-break space
    case 0x180E:  // Mongolian vowel separator
    case 0x200B:  // zero-width space
    case 0x200C:  // zero-width non-joiner
    case 0x200D:  // zero-width joiner
    case 0x2060:  // word joiner
    case 0x3000:  // ideographic space
    case 0xFEFF:  // zero-width no-break space
      return true;
    default:
      return codePoint >= 0x2000 && codePoint <= 0x200A;  // the typographic spaces
  }
}

void appendCodePoint(std::string& out, char32_t codePoint, std::string_view encoded) {
  if (codePoint == U'/')
    out += "\u2215";
  else if (breaksTheName(codePoint))
    out += '_';
  else
    out += encoded;
}

// Cuts between two characters as the reader sees them (a flag or an accented letter stays whole)
// rather than losing the save.
void cutToFit(std::string& name, std::size_t room) {
  name.resize(kit::leadingWholeCharactersWithin(name, room).size());
}

}  // namespace

std::string coverFileName(std::string_view album) {
  std::string name;
  bool readable = false;
  while (!album.empty()) {
    const auto decoded = decodeCharacter(album);
    if (!decoded) {
      name += replacementCharacter;
      album.remove_prefix(1);
      continue;
    }
    appendCodePoint(name, decoded->codePoint, album.substr(0, decoded->length));
    readable = readable || !(breaksTheName(decoded->codePoint) || showsNothing(decoded->codePoint));
    album.remove_prefix(decoded->length);
  }
  cutToFit(name, maximumFileNameBytes - coverExtension.size());
  // A single character longer than a file name leaves nothing of the title.
  if (!readable || name.empty()) name = untitledCover;
  return name.append(coverExtension);
}

}  // namespace zentrel
