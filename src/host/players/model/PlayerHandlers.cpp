/*
 * Holds the fixed table of script handler names, each tied to one of two player profiles and one
 * operation, and finds a handler by its exact name. The two profiles carry what differs between
 * the players' answers, and each handler points at one of them. Both the table and the profiles
 * live for the whole program, so the span and pointers handed out stay valid.
 */
#include "host/players/model/PlayerHandlers.h"

#include <array>

namespace zentrel::host {
namespace {

// The streaming client answers track durations in seconds times 1000 and its cover as URL text.
// The Music app below answers in plain seconds (factor 1) and its cover as image data.
constexpr PlayerProfile spotify{"com.spotify.client", 1000.0, PlayerProfile::Cover::urlText};
constexpr PlayerProfile music{"com.apple.Music", 1.0, PlayerProfile::Cover::imageData};

using enum PlayerOperation;

// Operations come in pairs, one per player; loved and toggleLoved appear only for the Music app.
// Names ending in a colon belong to the two operations that take an argument.
constexpr std::array handlers{
    PlayerHandler{"playPauseSpotifyTrackAS", &spotify, playPause},
    PlayerHandler{"playPauseAppleMusicTrackAS", &music, playPause},
    PlayerHandler{"playPreviousSpotifyTrackAS", &spotify, previousTrack},
    PlayerHandler{"playPreviousAppleMusicTrackAS", &music, previousTrack},
    PlayerHandler{"playNextSpotifyTrackAS", &spotify, nextTrack},
    PlayerHandler{"playNextAppleMusicTrackAS", &music, nextTrack},
    PlayerHandler{"toggleSpotifyShuffleAS", &spotify, toggleShuffle},
    PlayerHandler{"toggleAppleMusicShuffleAS", &music, toggleShuffle},
    PlayerHandler{"cycleSpotifyRepeatAS", &spotify, cycleRepeat},
    PlayerHandler{"cycleAppleMusicRepeatAS", &music, cycleRepeat},
    PlayerHandler{"setSpotifyTrackProgressAS:", &spotify, setPosition},
    PlayerHandler{"setAppleMusicTrackProgressAS:", &music, setPosition},
    PlayerHandler{"setSpotifyPlayerVolAS:", &spotify, setVolume},
    PlayerHandler{"setAppleMusicPlayerVolAS:", &music, setVolume},
    PlayerHandler{"getSpotifyCurrentTrackInfoAS", &spotify, trackInfo},
    PlayerHandler{"getAppleMusicCurrentTrackInfoAS", &music, trackInfo},
    PlayerHandler{"getSpotifyCurrentTrackProgressAS", &spotify, position},
    PlayerHandler{"getAppleMusicCurrentTrackProgressAS", &music, position},
    PlayerHandler{"getSpotifyPlayerStateAS", &spotify, playerState},
    PlayerHandler{"getAppleMusicPlayerStateAS", &music, playerState},
    PlayerHandler{"getSpotifyCurrentTrackArtworkAS", &spotify, artwork},
    PlayerHandler{"getAppleMusicCurrentTrackArtworkAS", &music, artwork},
    PlayerHandler{"getAppleMusicCurrentTrackLovedAS", &music, loved},
    PlayerHandler{"getSpotifyShuffleStateAS", &spotify, shuffleState},
    PlayerHandler{"getAppleMusicShuffleStateAS", &music, shuffleState},
    PlayerHandler{"getSpotifyRepeatStateAS", &spotify, repeatState},
    PlayerHandler{"getAppleMusicRepeatStateAS", &music, repeatState},
    PlayerHandler{"getSpotifyPlayerVolAS", &spotify, volume},
    PlayerHandler{"getAppleMusicPlayerVolAS", &music, volume},
    PlayerHandler{"toggleAppleMusicCurrentTrackLovedAS", &music, toggleLoved},
};

}  // namespace

std::span<const PlayerHandler> playerHandlers() { return handlers; }

// Linear scan with an exact, case-sensitive comparison that returns the first match:
// "setSpotifyPlayerVolAS" without its trailing colon finds nothing.
const PlayerHandler* findPlayerHandler(std::string_view name) {
  for (const auto& handler : handlers)
    if (handler.name == name) return &handler;
  return nullptr;
}

}  // namespace zentrel::host
