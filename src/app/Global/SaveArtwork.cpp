#include "app/Global/ArtworkCache.h"
#include "app/Global/CoverFileName.h"
#include "app/Global/Global.h"
#include "kit/appkit/Image.h"
#include "kit/foundation/Log.h"
#include "kit/foundation/UserDirectories.h"
#include "kit/foundation/WriteDataAtomically.h"

namespace zentrel {
namespace {

void writeCover(const kit::Image& artwork, const std::string& album) {
  const auto jpeg = artwork.jpegRepresentation();
  if (jpeg.empty()) return;
  const auto downloads = kit::UserDirectories::downloadsDirectory();
  if (!downloads) return;
  kit::writeDataAtomically(*downloads / coverFileName(album), jpeg, kit::FileReaders::everyone);
}

}  // namespace

void saveArtworkToDownloads() {
  auto& covers = ArtworkCache::shared();
  covers.forgetLoadingAsk();
  const auto artwork = currentArtwork("Save Artwork");
  if (artwork != kit::Image::named("missing_artwork_offset")) {
    writeCover(*artwork, currentTrackInfo().album);
    return;
  }
  // The streaming client's cover may still be on its way: the save waits for it without holding
  // up the main thread, under the album of the track it was asked for.
  const auto loading = covers.loadingAsk();
  if (!loading) return;
  covers.whenLoaded(*loading, [album = currentTrackInfo().album](std::shared_ptr<kit::Image> cover) {
    if (cover)
      writeCover(*cover, album);
    else
      kit::logMessage("artwork", "the cover to save did not load: nothing was saved", kit::LogLevel::error);
  });
}

}  // namespace zentrel
