#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "kit/foundation/Geometry.h"
#include "kit/foundation/Notification.h"
#include "kit/foundation/Synchronized.h"
#include "kit/net/URL.h"
#include "kit/services/ScriptValue.h"

namespace kit {
class Image;
class ScriptObject;
}  // namespace kit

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
// The frame of the Dock-bar window over a Dock on `edge`: the whole edge, 2 points thinner than the
// Dock; a side window reaches from the bottom of the screen to the top of the visible frame.
kit::Rect dockBarWindowFrame(const std::string& edge);

// The player that Zentrel follows now: "Spotify", "Apple Music" or "none", decided afresh from
// the running players and "preferredPlayer" at every call.
std::string currentPlayer();

inline constexpr const char* musicBundleIdentifier = "com.apple.Music";
inline constexpr const char* spotifyBundleIdentifier = "com.spotify.client";

// A workspace launch or quit notification of one of the two players.
bool concernsPlayer(const kit::Notification& notification);

// ---------------------------------------------------------------------------------------------
// Player commands and questions.
//
// Each function decides the player afresh (`currentPlayer`), makes a fresh instance of the
// bundle's script class "AppleScriptHandlers", sends that player's handler and drops the instance.
// Main thread only; a send blocks until the script answers, a Spotify cover until it is loaded.
// With no player, no script class or an answer of the wrong form, each gives its empty value
// (0, false, the empty text, the placeholder cover) and nothing is logged.

struct TrackInfo {
  std::string title;
  std::string artist;
  std::string album;
  double duration = 0;  // seconds
};

void playPause();
void playPreviousTrack();
void playNextTrack();
void toggleShuffle();
void cycleRepeat();
// Seek; the seconds travel as decimal text with at least one digit after the point ("90.0").
void setTrackPosition(double seconds);
void setPlayerVolume(std::int64_t volume);

TrackInfo currentTrackInfo();
double currentTrackPosition();
// The callers compare it with "Playing" and "Stopped".
std::string playerState();
// Asks the Music app whatever the current player; its callers ask only while it is the current one.
bool isCurrentTrackLoved();
bool isShuffleOn();
// "all" and "one" mean repeat on; "off" also when the script class is missing.
std::string repeatState();
std::int64_t playerVolume();

// The current cover, or the placeholder asset for `tag`: "missing_artwork_popover" for "Popover",
// "missing_artwork_offset" for every other tag. Never null, never waits for the network: a cover
// from the web shows from the first refresh after it has come.
std::shared_ptr<kit::Image> currentArtwork(const std::string& tag);
// The two halves of `currentArtwork`, given the instance it made.
std::shared_ptr<kit::Image> spotifyArtwork(kit::ScriptObject& handlers, const std::string& tag);
std::shared_ptr<kit::Image> appleMusicArtwork(kit::ScriptObject& handlers, const std::string& tag);
// Writes the current cover, whole, as "<album>.jpeg" into Downloads (`coverFileName` names it), replacing
// a file of that name. A cover still on its way is written when it comes, the main thread not waiting;
// one that does not come is logged. Nothing is written for the placeholder; other failures are silent.
void saveArtworkToDownloads();

// Sends one handler the way the wrappers do, to a fresh instance, and waits for the answer; none
// when the script class is missing. It does not ask which player runs: the caller has decided.
std::optional<kit::ScriptValue> sendPlayerHandler(const std::string& handler,
                                                  const std::vector<std::string>& arguments = {});
// The one handler without a wrapper: callers send it with `sendPlayerHandler` while the Music app
// is the current player, then announce the change themselves.
inline constexpr const char* toggleAppleMusicCurrentTrackLovedHandler = "toggleAppleMusicCurrentTrackLovedAS";

// The list that the track-info handler answered last; only `currentTrackInfo` uses it.
extern std::vector<kit::ScriptValue> trackInfoList;
// ---------------------------------------------------------------------------------------------

// The streaming account's tokens between runs: in the desktop's credential store; tokens that an
// earlier version left in the preferences are still read, and removed by the next save.
struct WebAPITokens {
  std::optional<std::string> accessToken;
  std::optional<std::string> refreshToken;
};
WebAPITokens loadWebAPITokens();
void saveWebAPITokens(const std::string& accessToken, const std::string& refreshToken);

// Posted once after each successful account connection, from the URL session's queue.
inline constexpr const char* spotifyConnectionStatusChangeNotification = "Spotify Connection Status Change";
// Posted each time the settings window's content has gone away; its information windows close.
inline constexpr const char* settingsWindowClosedNotification = "Settings Window Closed";

// The Web API. Nothing is sent without an access token. The answers update the shared values
// below on the URL session's queue; then `completion` runs on the main queue: always for the
// connection check, only after a status 200 for the others.
void checkWebAPIConnection(std::function<void()> completion);
void fetchCurrentlyPlaying(std::function<void()> completion);
void checkTrackSaved(std::function<void()> completion);
// Saves the current track to the library, or removes it while `trackSavedInLibrary`.
void toggleTrackSaved(std::function<void()> completion);
// Asks the token endpoint for new tokens, at most once in any 3 seconds; a refresh asked for
// sooner, or without a refresh token, marks the connection as down instead.
void refreshAccessToken();

// Shared now-playing state. Values written by URL-session completions off the main thread are
// atomic or synchronized; the others belong to the main thread.

// Gives every shared value below the value it has when the program starts; tests begin afresh with it.
void resetSharedState();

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
// Posted by the Dock bar's progress clock on every tick, after the timing above is written.
inline constexpr const char* trackProgressUpdateNotification = "Track Progress Update";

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
// The download archive of `version`: the base URL followed by "Zentrel_", the version and ".zip";
// none when that text forms no URL (a version with a space, for one).
std::optional<kit::URL> updateArchiveURL(const std::string& version);
extern std::atomic<bool> updateCheckSucceeded;
extern std::atomic<bool> updateCheckNetworkError;
// Once a newer version is known it stays known for the run.
extern std::atomic<bool> updateAvailable;
extern kit::Synchronized<std::string> latestVersion;
extern kit::Synchronized<std::string> latestReleaseNotes;
extern bool openSettingsOnUpdatesTab;

}  // namespace zentrel
