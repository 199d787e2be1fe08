#include <string>
#include <string_view>

#include "app/Global/Global.h"
#include "kit/appkit/Image.h"
#include "kit/foundation/UserDirectories.h"
#include "kit/foundation/WriteDataAtomically.h"

namespace zentrel {
namespace {

constexpr std::string_view coverExtension = ".jpeg";
// The longest file name Linux file systems take, in bytes.
constexpr std::size_t maximumFileNameBytes = 255;

// The album title as one file name. "/" would lead into another folder and NUL would cut the
// name short, so "/" becomes the look-alike division slash and NUL an underscore. With ".jpeg"
// always appended, no name can be "." or "..". A title too long for a file name is cut at a
// character boundary rather than losing the save.
std::string coverFileName(std::string_view album) {
  std::string name;
  for (const char c : album) {
    if (c == '/')
      name += "\u2215";
    else if (c == '\0')
      name += '_';
    else
      name += c;
  }
  const std::size_t room = maximumFileNameBytes - coverExtension.size();
  if (name.size() > room) {
    std::size_t cut = room;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;  // inside a UTF-8 sequence
    name.resize(cut);
  }
  return name.append(coverExtension);
}

}  // namespace

void saveArtworkToDownloads() {
  const auto artwork = currentArtwork("Save Artwork");
  if (artwork == kit::Image::named("missing_artwork_offset")) return;
  const auto jpeg = artwork->jpegRepresentation();
  if (jpeg.empty()) return;
  const auto downloads = kit::UserDirectories::downloadsDirectory();
  if (!downloads) return;
  kit::writeDataAtomically(*downloads / coverFileName(currentTrackInfo().album), jpeg);
}

}  // namespace zentrel
