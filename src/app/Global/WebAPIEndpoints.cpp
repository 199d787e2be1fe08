/*
 * Builds the service's endpoint URLs. Each starts as https on the host from the build settings,
 * and an environment variable may swap in a whole base URL that passes the check below. The
 * caller's path is set last, and the client identifier takes the same kind of environment
 * override.
 */
#include "app/Global/WebAPIEndpoints.h"

#include <cstdlib>

#include "app/BuildSettings.h"
#include "kit/foundation/Log.h"

namespace zentrel {
namespace {

constexpr std::string_view logCategory = "webapi";

bool isAcceptableBase(const kit::URLComponents& base) {
  const bool secure = base.scheme == "https" || (base.scheme == "http" && base.host == "127.0.0.1");
  return secure && !base.host.empty() && (base.path.empty() || base.path == "/") && !base.queryItems;
}

kit::URLComponents endpoint(const char* variable, const char* buildHost, const std::string& path) {
  kit::URLComponents url;
  url.scheme = "https";
  url.host = buildHost;
  if (const char* override = std::getenv(variable); override && *override) {
    const auto base = kit::URLComponents::fromString(override);
    if (base && isAcceptableBase(*base))
      url = *base;
    else
      kit::logMessage(logCategory, std::string("ignoring ") + variable + ": not an https base URL (http only for 127.0.0.1)",
                      kit::LogLevel::error);
  }
  url.path = path;
  return url;
}

}  // namespace

kit::URLComponents accountsEndpoint(const std::string& path) {
  return endpoint("ZENTREL_ACCOUNTS_BASE_URL", buildsettings::accountsHost, path);
}

kit::URLComponents webAPIEndpoint(const std::string& path) {
  return endpoint("ZENTREL_WEB_API_BASE_URL", buildsettings::webAPIHost, path);
}

std::string spotifyClientIdentifier() {
  const char* override = std::getenv("ZENTREL_CLIENT_ID");
  return override && *override ? override : buildsettings::clientIdentifier;
}

}  // namespace zentrel
