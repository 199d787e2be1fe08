#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string_view>

#include "app/AppDelegate.h"
#include "app/Global/Global.h"
#include "kit/foundation/Bundle.h"
#include "kit/foundation/DispatchQueue.h"
#include "kit/foundation/Log.h"
#include "kit/foundation/ProcessInfo.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/foundation/XMLDocument.h"
#include "kit/net/URLSession.h"

namespace zentrel {
namespace {

// The end-to-end tests serve their own beacon on the loopback interface.
constexpr const char* beaconURLVariable = "ZENTREL_UPDATE_BEACON_URL";

std::string beaconURLText() {
  const char* override = std::getenv(beaconURLVariable);
  return override ? override : updateBeaconURL();
}

// Sessions keep no URL cache, so every check asks the server afresh. One session serves all
// checks, and its queue answers overlapping ones in turn; the last answer sets the flags.
kit::URLSession& updateCheckSession() {
  static kit::URLSession session(kit::URLSessionConfiguration::defaultSessionConfiguration());
  return session;
}

// A beacon read over plain http could have been rewritten on its way, so only the loopback
// interface, which never leaves the machine, may serve one that way.
bool mayServeBeacon(const kit::URL& url) {
  if (url.scheme() == "https") return true;
  return url.scheme() == "http" && (url.host() == "127.0.0.1" || url.host() == "localhost");
}

// Why an answer without a transport error is no beacon to read, or none when it is one.
std::optional<std::string> refusalOf(const std::optional<kit::HTTPURLResponse>& response) {
  if (!response) return "the beacon's answer is not an HTTP response";
  if (!mayServeBeacon(response->url()))
    return "a beacon over plain http from " + response->url().absoluteString() + " is not trusted";
  if (response->statusCode() < 200 || response->statusCode() > 299)
    return "the beacon's server answered status " + std::to_string(response->statusCode());
  return std::nullopt;
}

// "2.0.1" is 201: the dots deleted, the rest read as one whole number. None unless the rest is
// all digits and fits.
std::optional<std::int64_t> versionNumber(std::string text) {
  std::erase(text, '.');
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); }))
    return std::nullopt;
  std::int64_t number = 0;
  if (std::from_chars(text.data(), text.data() + text.size(), number).ec != std::errc()) return std::nullopt;
  return number;
}

// The whole-number part of a "minDeployment"; none when it is no finite number that a whole
// number can hold.
std::optional<std::int64_t> requiredMajorVersion(std::optional<double> minDeployment) {
  constexpr double lowest = static_cast<double>(std::numeric_limits<std::int64_t>::min());  // -2^63, exact
  if (!minDeployment || !std::isfinite(*minDeployment)) return std::nullopt;
  if (*minDeployment < lowest || *minDeployment >= -lowest) return std::nullopt;
  return static_cast<std::int64_t>(std::trunc(*minDeployment));
}

// An element that occurs several times counts as missing.
std::optional<kit::XMLElement> singleChild(const kit::XMLElement& parent, const char* name) {
  auto children = parent.elementsForName(name);
  if (children.size() != 1) return std::nullopt;
  return children.front();
}

std::optional<std::string> singleChildText(const kit::XMLElement& parent, const char* name) {
  const auto child = singleChild(parent, name);
  return child ? child->stringValue() : std::nullopt;
}

// Reads a beacon that came with a success status. Stores its version text as soon as it is read
// and its release notes when it offers an update; true when it does.
bool beaconOffersUpdate(const std::optional<std::vector<std::uint8_t>>& body, std::optional<std::int64_t> installed) {
  if (!body) return false;
  const kit::XMLDocument beacon(std::string_view(reinterpret_cast<const char*>(body->data()), body->size()));
  const auto app = beacon.rootElement();
  if (!app || app->name() != "app") return false;

  const auto latestText = singleChildText(*app, "latestVersion");
  if (!latestText) return false;
  latestVersion.store(*latestText);
  const auto latest = versionNumber(*latestText);

  const auto minDeployment = singleChild(*app, "minDeployment");
  const auto requiredMajor = requiredMajorVersion(minDeployment ? minDeployment->doubleValue() : std::nullopt);
  if (!requiredMajor || !kit::ProcessInfo::processInfo().isOperatingSystemAtLeastVersion({*requiredMajor, 0, 0}))
    return false;

  // Whole numbers, not version parts: 1.5 (15) is not newer than 1.4.2 (142).
  if (!latest || !installed || *latest <= *installed) return false;

  if (const auto notes = singleChildText(*app, "releaseNotes")) latestReleaseNotes.store(*notes);
  return true;
}

}  // namespace

std::optional<kit::URL> updateArchiveURL(const std::string& version) {
  return kit::URL::URLWithString(updateDownloadBaseURL() + "Zentrel_" + version + ".zip");
}

void AppDelegate::checkForUpdates(std::function<void()> completion) {
  const auto installed = versionNumber(kit::Bundle::main().shortVersionString());
  const auto beacon = kit::URL::URLWithString(beaconURLText());
  if (!beacon) {
    handleUpdateBeaconResponse(std::nullopt, std::nullopt,
                               kit::URLError{kit::URLErrorCode::unsupportedURL, "the beacon's address is no URL"},
                               std::move(completion), installed);
    return;
  }
  updateCheckSession()
      .dataTaskWithURL(*beacon,
                       [completion = std::move(completion), installed](auto data, auto response, auto error) {
                         handleUpdateBeaconResponse(std::move(data), std::move(response), std::move(error),
                                                    completion, installed);
                       })
      ->resume();
}

void AppDelegate::handleUpdateBeaconResponse(std::optional<std::vector<std::uint8_t>> data,
                                             std::optional<kit::HTTPURLResponse> response,
                                             std::optional<kit::URLError> error, std::function<void()> completion,
                                             std::optional<std::int64_t> installedVersion) {
  // Every write comes before the completion is queued, so the main thread sees them all there.
  const auto finish = [&completion] { kit::DispatchQueue::main().async(std::move(completion)); };
  if (error) {
    kit::logMessage("update", "the beacon could not be fetched: " + error->localizedDescription);
    updateCheckNetworkError = true;
    finish();
    return;
  }
  updateCheckNetworkError = false;
  if (const auto refusal = refusalOf(response)) {
    kit::logMessage("update", *refusal);
    updateCheckSucceeded = false;
    finish();
    return;
  }
  updateCheckSucceeded = true;
  if (beaconOffersUpdate(data, installedVersion)) updateAvailable = true;
  finish();
}

void AppDelegate::finishUpdateCheck() {
  auto& defaults = kit::UserDefaults::standard();
  if (defaults.boolForKey("automaticallyOpenUpdatesTab") && updateAvailable) {
    openSettingsOnUpdatesTab = true;
    // The window shows itself as it loads and selects the Updates tab.
    storyboard.instantiateController<kit::WindowController>("Settings Window Controller");
  }
  defaults.setDate(kit::Date::now(), "lastUpdateCheckDateTime");
}

}  // namespace zentrel
