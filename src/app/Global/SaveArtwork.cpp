#include "app/Global/CoverFileName.h"
#include "app/Global/Global.h"
#include "kit/appkit/Image.h"
#include "kit/foundation/UserDirectories.h"
#include "kit/foundation/WriteDataAtomically.h"

namespace zentrel {

void saveArtworkToDownloads() {
  const auto artwork = currentArtwork("Save Artwork");
  if (artwork == kit::Image::named("missing_artwork_offset")) return;
  const auto jpeg = artwork->jpegRepresentation();
  if (jpeg.empty()) return;
  const auto downloads = kit::UserDirectories::downloadsDirectory();
  if (!downloads) return;
  kit::writeDataAtomically(*downloads / coverFileName(currentTrackInfo().album), jpeg,
                          kit::FileReaders::everyone);
}

}  // namespace zentrel
