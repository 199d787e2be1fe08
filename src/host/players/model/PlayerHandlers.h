#pragma once

#include <span>
#include <string_view>

namespace zentrel::host {

// What a handler of the script class "AppleScriptHandlers" does with the player it names.
enum class PlayerOperation {
  playPause,
  previousTrack,
  nextTrack,
  toggleShuffle,
  cycleRepeat,
  setPosition,  // argument: seconds as decimal text
  setVolume,  // argument: 0 to 100 as decimal integer text
  trackInfo,
  position,
  playerState,
  artwork,
  loved,
  shuffleState,
  repeatState,
  volume,
  toggleLoved,
};

// How one of the two players answers where their answers differ.
struct PlayerProfile {
  std::string_view bundleIdentifier;
  // Track durations are answered in seconds times this factor.
  double durationScale;
  enum class Cover { urlText, imageData } cover;
};

struct PlayerHandler {
  std::string_view name;
  const PlayerProfile* player;
  PlayerOperation operation;
};

// All 30 handlers: 14 of the streaming client, 16 of the Music app.
std::span<const PlayerHandler> playerHandlers();
// None when no handler has that name.
const PlayerHandler* findPlayerHandler(std::string_view name);

}  // namespace zentrel::host
