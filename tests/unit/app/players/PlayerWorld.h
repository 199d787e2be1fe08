#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/Global/Global.h"
#include "kit/appkit/Image.h"
#include "support/AppWorld.h"
#include "support/ScriptedHandlers.h"

namespace playertests {

inline constexpr const char* spotify = "Spotify";
inline constexpr const char* appleMusic = "Apple Music";
inline constexpr const char* noPlayer = "none";

// A desktop with the scripted handler class and at most one player running. One at a time.
struct PlayerWorld {
  // Runs only the named player ("Spotify", "Apple Music"); "none" runs neither.
  explicit PlayerWorld(const std::string& player = noPlayer) {
    if (player == spotify) world.workspace.setRunning(zentrel::spotifyBundleIdentifier);
    if (player == appleMusic) world.workspace.setRunning(zentrel::musicBundleIdentifier);
  }

  testsupport::AppWorld world;
  testsupport::ScriptedHandlers script;
};

inline std::shared_ptr<kit::Image> popoverPlaceholder() { return kit::Image::named("missing_artwork_popover"); }
inline std::shared_ptr<kit::Image> offsetPlaceholder() { return kit::Image::named("missing_artwork_offset"); }

// A cover as the players hand it over: a JPEG of a plain bitmap.
inline std::vector<std::uint8_t> coverJpeg(int width, int height) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height) * 4, 200);
  return kit::Image(width, height, std::move(pixels)).jpegRepresentation();
}

}  // namespace playertests
