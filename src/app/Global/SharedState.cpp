/*
 * Defines the program-wide values that the Global functions share, and `resetSharedState`, which
 * gives all of them their starting values. The token, connection and track-identifier values are
 * atomic or `Synchronized` because the token and Web API answer handlers write them from the
 * network sessions' callbacks. The reset also clears the request pacer and the reconnect schedule,
 * so no wait is carried into a fresh start. The update addresses are built once from the build's
 * host.
 */
#include "app/BuildSettings.h"
#include "app/Global/Global.h"
#include "app/Global/WebAPIReconnectSchedule.h"
#include "app/Global/WebAPIRequestPacer.h"

namespace zentrel {

// Defined without values: `resetSharedState` alone gives them, at the start of the program and
// whenever a test begins afresh, so the two can never disagree.
kit::Synchronized<std::optional<std::string>> accessToken;
kit::Synchronized<std::optional<std::string>> refreshToken;
std::atomic<bool> webAPIConnected;
std::atomic<bool> webAPINetworkError;
kit::Synchronized<std::optional<std::string>> currentTrackID;
kit::Synchronized<std::optional<std::string>> currentArtistID;
kit::Synchronized<std::optional<std::string>> currentAlbumID;
std::atomic<bool> trackSavedInLibrary;
// `passesThrottle` reads these two: while `isFirstTokenRefresh` is true, a refresh passes whatever
// time is stored; otherwise it needs `tokenRefreshThrottleSeconds` since the last one.
kit::Synchronized<std::optional<double>> lastTokenRefreshTime;
std::atomic<bool> isFirstTokenRefresh;

std::optional<double> trackDuration;
std::optional<double> trackPosition;
std::optional<double> trackProgressFraction;
std::optional<double> trackProgressTimerInterval;
// `currentTrackInfo` overwrites this list on each reply that reached a player; it is empty when
// the answer was not a list.
std::vector<kit::ScriptValue> trackInfoList;

bool dockWindowShown;
bool progressBarWindowShown;

double fourierBarWidth;
double fourierBarHeight;
double toneBarWidth;
double toneBarHeight;
bool emergencyPatternToggle;

std::atomic<bool> updateCheckSucceeded;
std::atomic<bool> updateCheckNetworkError;
std::atomic<bool> updateAvailable;
kit::Synchronized<std::string> latestVersion;
kit::Synchronized<std::string> latestReleaseNotes;
bool openSettingsOnUpdatesTab;

void resetSharedState() {
  accessToken.store(std::nullopt);
  refreshToken.store(std::nullopt);
  webAPIConnected = false;
  webAPINetworkError = false;
  currentTrackID.store(std::nullopt);
  currentArtistID.store(std::nullopt);
  currentAlbumID.store(std::nullopt);
  trackSavedInLibrary = false;
  lastTokenRefreshTime.store(std::nullopt);
  // With no last refresh time and this flag set, the first refresh after a reset is never held
  // back by the throttle.
  isFirstTokenRefresh = true;
  // These two keep their own waits, such as a Retry-After hold and the reconnect timing, so they
  // are reset here with the values they act on.
  WebAPIRequestPacer::shared().reset();
  WebAPIReconnectSchedule::shared().reset();

  trackDuration.reset();
  trackPosition.reset();
  trackProgressFraction.reset();
  trackProgressTimerInterval.reset();
  trackInfoList.clear();

  dockWindowShown = false;
  progressBarWindowShown = false;

  fourierBarWidth = 0.0;
  fourierBarHeight = 0.0;
  toneBarWidth = 0.0;
  toneBarHeight = 0.0;
  emergencyPatternToggle = true;

  updateCheckSucceeded = false;
  updateCheckNetworkError = false;
  updateAvailable = false;
  latestVersion.store("0.0.0");
  latestReleaseNotes.store("\u2022 ");
  openSettingsOnUpdatesTab = false;
}

namespace {

// Runs after the definitions above, which come first in this file.
[[maybe_unused]] const bool sharedStateAtStart = (resetSharedState(), true);

}  // namespace

const std::string& updateBeaconURL() {
  // The string is built on the first call and kept for the run, and C++ makes that first build
  // thread-safe; later calls return the same object.
  static const std::string url = std::string("https://") + buildsettings::makerHost + "/zentrel/dist/zentrel-update-beacon.xml";
  return url;
}

const std::string& updateDownloadBaseURL() {
  // The base ends with a slash.
  static const std::string url = std::string("https://") + buildsettings::makerHost + "/zentrel/dist/";
  return url;
}

}  // namespace zentrel
