#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "kit/foundation/Geometry.h"
#include "kit/foundation/Synchronized.h"

// The functions and values that every part of Zentrel shares.
namespace zentrel {

// Dock and screen geometry, in whole points read afresh from the main screen at every call.
using RectMeasure = std::function<double(const kit::Rect&)>;

std::int64_t screenWidth();
std::int64_t screenHeight();
std::int64_t mainMenuBarHeight();
std::int64_t visibleFrameDimension(const RectMeasure& measure);
std::int64_t visibleScreenWidth();
std::int64_t visibleScreenHeight();
// "bottom", "left" or "right".
std::string dockPosition();
bool isDockHidden();

// The player that Zentrel follows now: "Spotify", "Apple Music" or "none", decided afresh from
// the running players and "preferredPlayer" at every call.
std::string currentPlayer();

inline constexpr const char* musicBundleIdentifier = "com.apple.Music";
inline constexpr const char* spotifyBundleIdentifier = "com.spotify.client";

// Web API connection at launch.
struct WebAPITokens {
  std::optional<std::string> accessToken;
  std::optional<std::string> refreshToken;
};
WebAPITokens loadWebAPITokens();
// Tests the stored access token against the Web API; `completion` runs on the main queue.
void checkWebAPIConnection(std::function<void()> completion);

// Shared now-playing state. Values written by URL-session completions off the main thread are
// atomic or synchronized; the others belong to the main thread.

// Web API connection and the current streaming item.
extern kit::Synchronized<std::optional<std::string>> accessToken;
extern kit::Synchronized<std::optional<std::string>> refreshToken;
extern std::atomic<bool> webAPIConnected;
// Set by a request that failed for want of a connection; never cleared during the run.
extern std::atomic<bool> webAPINetworkError;
extern kit::Synchronized<std::optional<std::string>> currentTrackID;
extern kit::Synchronized<std::optional<std::string>> currentArtistID;
extern kit::Synchronized<std::optional<std::string>> currentAlbumID;
extern std::atomic<bool> trackSavedInLibrary;
// Seconds since 1970; touched only by the token refresh, one call at a time.
extern kit::Synchronized<std::optional<double>> lastTokenRefreshTime;
extern std::atomic<bool> isFirstTokenRefresh;

// Track timing, in seconds; absent until the first track refresh.
extern std::optional<double> trackDuration;
extern std::optional<double> trackPosition;
extern std::optional<double> trackProgressFraction;
extern std::optional<double> trackProgressTimerInterval;

// Whether a Dock-bar window and the progress-bar window are loaded.
extern bool dockWindowShown;
extern bool progressBarWindowShown;

inline constexpr double trackMetaSpacingWithHeart = 36.0;
inline constexpr double trackMetaSpacingWithoutHeart = 12.0;
inline constexpr double progressBarCornerRadius = 8.0;

// Visualizer sizes and effects.
extern double fourierBarWidth;
extern double fourierBarHeight;
extern double toneBarWidth;
extern double toneBarHeight;
extern bool emergencyPatternToggle;

// Update check.
const std::string& updateBeaconURL();
const std::string& updateDownloadBaseURL();
extern std::atomic<bool> updateCheckSucceeded;
extern std::atomic<bool> updateCheckNetworkError;
// Once a newer version is known it stays known for the run.
extern std::atomic<bool> updateAvailable;
extern kit::Synchronized<std::string> latestVersion;
extern kit::Synchronized<std::string> latestReleaseNotes;
extern bool openSettingsOnUpdatesTab;

}  // namespace zentrel
