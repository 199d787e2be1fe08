#pragma once

namespace zentrel {

// What the players post on the distributed centre when their playback changes.
inline constexpr const char* musicPlayerInfoNotification = "com.apple.Music.playerInfo";
inline constexpr const char* spotifyPlaybackStateNotification = "com.spotify.client.PlaybackStateChanged";

}  // namespace zentrel
