#include "kit/net/DataLoader.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "kit/foundation/RunLoop.h"
#include "kit/net/URLSession.h"

namespace kit {
namespace {

bool hasWebScheme(std::string_view url) {
  const auto schemeEnd = url.find("://");
  if (schemeEnd == std::string_view::npos) return false;
  std::string scheme(url.substr(0, schemeEnd));
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  return scheme == "http" || scheme == "https";
}

URLSession& loaderSession() {
  // Made after the main run loop, so it is destroyed before it: a fetch ending during the exit
  // still finds the main queue to hand its completion to. Its end cancels what is under way.
  RunLoop::main();
  static URLSession session([] {
    auto configuration = URLSessionConfiguration::defaultSessionConfiguration();
    configuration.timeoutIntervalForRequest = DataLoader::timeoutSeconds;
    configuration.maximumResponseBodySize = DataLoader::maximumBytes;
    return configuration;
  }());
  return session;
}

bool isSuccess(const std::optional<HTTPURLResponse>& response) {
  return response && response->statusCode() >= 200 && response->statusCode() < 300;
}

DataLoader::Transport& installedTransport() {
  static DataLoader::Transport transport;
  return transport;
}

}  // namespace

void DataLoader::loadDataWithContentsOfURL(const std::string& url, Completion completion) {
  const auto address = hasWebScheme(url) ? URL::URLWithString(url) : std::nullopt;
  if (!address) {
    completion(std::nullopt);
    return;
  }
  if (installedTransport()) {
    installedTransport()(url, std::move(completion));
    return;
  }
  loaderSession()
      .dataTaskWithURL(*address,
                       [completion = std::move(completion)](auto data, auto response, auto error) {
                         completion(!error && isSuccess(response) ? std::move(data) : std::nullopt);
                       })
      ->resume();
}

void DataLoader::setTransport(Transport transport) { installedTransport() = std::move(transport); }

}  // namespace kit
