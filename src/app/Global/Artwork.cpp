#include "app/Global/ArtworkCache.h"
#include "app/Global/Global.h"
#include "app/Global/PlayerAnswers.h"
#include "app/Global/PlayerHandlers.h"
#include "kit/appkit/Image.h"
#include "kit/services/ScriptBridge.h"

namespace zentrel {
namespace {

// The asset catalogue hands out one object per name, so callers recognise a placeholder by identity.
std::shared_ptr<kit::Image> placeholderArtwork(const std::string& tag) {
  return kit::Image::named(tag == "Popover" ? "missing_artwork_popover" : "missing_artwork_offset");
}

}  // namespace

std::shared_ptr<kit::Image> currentArtwork(const std::string& tag) {
  const auto player = playerNamed(currentPlayer());
  if (!player) return placeholderArtwork(tag);
  if (playerState() == "Stopped") return placeholderArtwork(tag);
  // Covers are fetched on every refresh of every surface: the instance and the cover's bytes are
  // released when this returns, not kept for the caller's whole pass.
  const auto handlers = kit::ScriptBridge::makeInstance(playerHandlerClassName);
  if (!handlers) return placeholderArtwork(tag);
  return *player == Player::Spotify ? spotifyArtwork(*handlers, tag) : appleMusicArtwork(*handlers, tag);
}

// The cover is fetched off the main thread: until it has come (and when it does not come) the
// placeholder stands in, and the refresh after it, such as the second try a second later, shows it.
std::shared_ptr<kit::Image> spotifyArtwork(kit::ScriptObject& handlers, const std::string& tag) {
  const std::string url = textAnswer(handlers.send(handlerName(PlayerRequest::Artwork, Player::Spotify), {}));
  auto image = url.empty() ? nullptr : ArtworkCache::shared().coverAtURL(url);
  return image ? image : placeholderArtwork(tag);
}

std::shared_ptr<kit::Image> appleMusicArtwork(kit::ScriptObject& handlers, const std::string& tag) {
  const kit::ScriptValue answer = handlers.send(handlerName(PlayerRequest::Artwork, Player::AppleMusic), {});
  const auto* bytes = answer.asData();
  auto image = bytes ? ArtworkCache::shared().coverWithData(*bytes) : nullptr;
  return image ? image : placeholderArtwork(tag);
}

}  // namespace zentrel
