#include "app/BuildSettings.h"
#include "app/Global/Global.h"

namespace zentrel {

kit::Synchronized<std::optional<std::string>> accessToken;
kit::Synchronized<std::optional<std::string>> refreshToken;
std::atomic<bool> webAPIConnected = false;
std::atomic<bool> webAPINetworkError = false;
kit::Synchronized<std::optional<std::string>> currentTrackID;
kit::Synchronized<std::optional<std::string>> currentArtistID;
kit::Synchronized<std::optional<std::string>> currentAlbumID;
std::atomic<bool> trackSavedInLibrary = false;
kit::Synchronized<std::optional<double>> lastTokenRefreshTime;
std::atomic<bool> isFirstTokenRefresh = true;

std::optional<double> trackDuration;
std::optional<double> trackPosition;
std::optional<double> trackProgressFraction;
std::optional<double> trackProgressTimerInterval;
std::vector<kit::ScriptValue> trackInfoList;

bool dockWindowShown = false;
bool progressBarWindowShown = false;

double fourierBarWidth = 0.0;
double fourierBarHeight = 0.0;
double toneBarWidth = 0.0;
double toneBarHeight = 0.0;
bool emergencyPatternToggle = true;

const std::string& updateBeaconURL() {
  static const std::string url = std::string("https://") + buildsettings::makerHost + "/zentrel/dist/zentrel-update-beacon.xml";
  return url;
}

const std::string& updateDownloadBaseURL() {
  static const std::string url = std::string("https://") + buildsettings::makerHost + "/zentrel/dist/";
  return url;
}

std::atomic<bool> updateCheckSucceeded = false;
std::atomic<bool> updateCheckNetworkError = false;
std::atomic<bool> updateAvailable = false;
kit::Synchronized<std::string> latestVersion{"0.0.0"};
kit::Synchronized<std::string> latestReleaseNotes{"\u2022 "};
bool openSettingsOnUpdatesTab = false;

}  // namespace zentrel
