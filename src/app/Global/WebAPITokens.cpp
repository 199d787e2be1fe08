#include <atomic>

#include "app/Global/Global.h"
#include "kit/foundation/DispatchQueue.h"
#include "kit/foundation/Log.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/security/Keychain.h"

namespace zentrel {
namespace {

constexpr std::string_view logCategory = "webapi";
constexpr const char* legacyAccessTokenKey = "spotifyAccessToken";
constexpr const char* legacyRefreshTokenKey = "spotifyRefreshToken";

const kit::KeychainItem accessTokenItem{"org.zentrel.Zentrel.WebAPI", "accessToken",
                                        "Zentrel: streaming service access token"};
const kit::KeychainItem refreshTokenItem{"org.zentrel.Zentrel.WebAPI", "refreshToken",
                                         "Zentrel: streaming service refresh token"};

// One line per run for each direction is enough to explain what the user sees.
void reportUnavailableStore(std::atomic<bool>& reported, std::string_view consequence) {
  if (reported.exchange(true)) return;
  kit::logMessage(logCategory,
                  "the desktop's credential store (Secret Service) is missing or locked: " + std::string(consequence),
                  kit::LogLevel::error);
}

std::atomic<bool> readFailureReported = false;
std::atomic<bool> writeFailureReported = false;
// Said once each time the store is found locked, again only after it has been read since.
std::atomic<bool> lockReported = false;

kit::KeychainReading read(const kit::KeychainItem& item) {
  const auto keychain = kit::Keychain::standard();
  auto reading = keychain ? keychain->read(item) : kit::KeychainReading{};
  switch (reading.status) {
    case kit::KeychainStatus::unavailable:
      reportUnavailableStore(readFailureReported, "no stored streaming account can be read");
      break;
    case kit::KeychainStatus::locked:
      if (!lockReported.exchange(true))
        kit::logMessage(logCategory, "the Secret Service's store is locked: the account is read once it is unlocked",
                        kit::LogLevel::error);
      break;
    case kit::KeychainStatus::success:
    case kit::KeychainStatus::itemNotFound:
      lockReported = false;
      break;
  }
  return reading;
}

bool storeTokens(const std::string& access, const std::string& refresh) {
  const auto keychain = kit::Keychain::standard();
  return keychain && keychain->store(accessTokenItem, access) == kit::KeychainStatus::success &&
         keychain->store(refreshTokenItem, refresh) == kit::KeychainStatus::success;
}

}  // namespace

WebAPITokens loadWebAPITokens() {
  const auto access = read(accessTokenItem);
  if (access.secret) return {access.secret, read(refreshTokenItem).secret};
  const auto& defaults = kit::UserDefaults::standard();
  if (auto legacy = defaults.stringForKey(legacyAccessTokenKey))
    return {std::move(legacy), defaults.stringForKey(legacyRefreshTokenKey)};
  // A store that cannot be read may have refused them too: the tokens of this run are all there is.
  if (access.status == kit::KeychainStatus::unavailable || access.status == kit::KeychainStatus::locked)
    return {accessToken.load(), refreshToken.load()};
  return {};
}

void saveWebAPITokens(const std::string& access, const std::string& refresh) {
  if (!storeTokens(access, refresh))
    reportUnavailableStore(writeFailureReported, "the streaming account stays connected for this run only");
  // Tokens in plain preferences are what an earlier version left behind; the ones just received
  // replace them either way. The preferences belong to the main thread.
  kit::DispatchQueue::main().async([] {
    auto& defaults = kit::UserDefaults::standard();
    defaults.removeObjectForKey(legacyAccessTokenKey);
    defaults.removeObjectForKey(legacyRefreshTokenKey);
  });
}

}  // namespace zentrel
