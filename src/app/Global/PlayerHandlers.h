#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/services/ScriptValue.h"

// The players' handler script as the player functions of Global see it.
namespace zentrel {

inline constexpr const char* playerHandlerClassName = "AppleScriptHandlers";

enum class Player { Spotify, AppleMusic };

// "Spotify" and "Apple Music"; none for "none" and for any other text.
std::optional<Player> playerNamed(const std::string& name);

// The questions and commands that both players answer, in the order of `playerHandlerTable`.
enum class PlayerRequest {
  PlayPause,
  PlayPreviousTrack,
  PlayNextTrack,
  ToggleShuffle,
  CycleRepeat,
  SetTrackPosition,
  SetPlayerVolume,
  CurrentTrackInfo,
  CurrentTrackPosition,
  PlayerState,
  Artwork,
  ShuffleState,
  RepeatState,
  PlayerVolume,
};

struct PlayerHandlerRow {
  PlayerRequest request;
  std::string_view spotify;
  std::string_view appleMusic;
};

// The handler names are the script's; they are sent exactly as they stand, colons included.
inline constexpr std::array playerHandlerTable{
    PlayerHandlerRow{PlayerRequest::PlayPause, "playPauseSpotifyTrackAS", "playPauseAppleMusicTrackAS"},
    PlayerHandlerRow{PlayerRequest::PlayPreviousTrack, "playPreviousSpotifyTrackAS", "playPreviousAppleMusicTrackAS"},
    PlayerHandlerRow{PlayerRequest::PlayNextTrack, "playNextSpotifyTrackAS", "playNextAppleMusicTrackAS"},
    PlayerHandlerRow{PlayerRequest::ToggleShuffle, "toggleSpotifyShuffleAS", "toggleAppleMusicShuffleAS"},
    PlayerHandlerRow{PlayerRequest::CycleRepeat, "cycleSpotifyRepeatAS", "cycleAppleMusicRepeatAS"},
    PlayerHandlerRow{PlayerRequest::SetTrackPosition, "setSpotifyTrackProgressAS:", "setAppleMusicTrackProgressAS:"},
    PlayerHandlerRow{PlayerRequest::SetPlayerVolume, "setSpotifyPlayerVolAS:", "setAppleMusicPlayerVolAS:"},
    PlayerHandlerRow{PlayerRequest::CurrentTrackInfo, "getSpotifyCurrentTrackInfoAS",
                     "getAppleMusicCurrentTrackInfoAS"},
    PlayerHandlerRow{PlayerRequest::CurrentTrackPosition, "getSpotifyCurrentTrackProgressAS",
                     "getAppleMusicCurrentTrackProgressAS"},
    PlayerHandlerRow{PlayerRequest::PlayerState, "getSpotifyPlayerStateAS", "getAppleMusicPlayerStateAS"},
    PlayerHandlerRow{PlayerRequest::Artwork, "getSpotifyCurrentTrackArtworkAS", "getAppleMusicCurrentTrackArtworkAS"},
    PlayerHandlerRow{PlayerRequest::ShuffleState, "getSpotifyShuffleStateAS", "getAppleMusicShuffleStateAS"},
    PlayerHandlerRow{PlayerRequest::RepeatState, "getSpotifyRepeatStateAS", "getAppleMusicRepeatStateAS"},
    PlayerHandlerRow{PlayerRequest::PlayerVolume, "getSpotifyPlayerVolAS", "getAppleMusicPlayerVolAS"},
};

static_assert(
    [] {
      for (std::size_t row = 0; row < playerHandlerTable.size(); ++row)
        if (static_cast<std::size_t>(playerHandlerTable[row].request) != row) return false;
      return true;
    }(),
    "playerHandlerTable is indexed by PlayerRequest");

// The Music app's handlers that Spotify has no counterpart of.
inline constexpr const char* appleMusicCurrentTrackLovedHandler = "getAppleMusicCurrentTrackLovedAS";

std::string handlerName(PlayerRequest request, Player player);

// What sending a request to the current player gave.
struct PlayerReply {
  bool handlerClassFound = false;
  std::optional<Player> player;  // the player it went to; none when nothing was sent
  kit::ScriptValue answer;       // none when nothing was sent or the script answered nothing
};

PlayerReply sendToCurrentPlayer(PlayerRequest request, const std::vector<std::string>& arguments = {});

}  // namespace zentrel
