#pragma once

#include <string>

#include "kit/foundation/URLComponents.h"

namespace zentrel {

// Where the streaming service is reached. The build settings name the two hosts; the environment
// variables ZENTREL_ACCOUNTS_BASE_URL and ZENTREL_WEB_API_BASE_URL may replace them with a base URL
// ("https://host[:port]"; plain http only for 127.0.0.1), so that a test world can stand in for the
// service. A value that is not such a URL is ignored with a log line.
kit::URLComponents accountsEndpoint(const std::string& path);
kit::URLComponents webAPIEndpoint(const std::string& path);

// The build setting ZENTREL_CLIENT_ID, or the environment variable of that name when it is set.
std::string spotifyClientIdentifier();

}  // namespace zentrel
