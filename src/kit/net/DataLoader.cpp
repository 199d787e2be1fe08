#include "kit/net/DataLoader.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string_view>

#include "kit/foundation/RunLoop.h"
#include "kit/foundation/SerialQueue.h"
#include "kit/net/CurlGlobal.h"

namespace kit {
namespace {

bool hasWebScheme(std::string_view url) {
  const auto schemeEnd = url.find("://");
  if (schemeEnd == std::string_view::npos) return false;
  std::string scheme(url.substr(0, schemeEnd));
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  return scheme == "http" || scheme == "https";
}

struct Download {
  std::vector<std::uint8_t> bytes;
  bool tooLarge = false;
};

SerialQueue& fetchQueue() {
  // Made after the main run loop, so it is destroyed before it: a fetch ending during the exit
  // still finds the main queue to hand its completion to.
  RunLoop::main();
  initializeCurl();
  static SerialQueue queue;
  return queue;
}

// A fetch under way when the program ends gives up at once instead of holding the exit.
int abortWhenStopping(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return fetchQueue().isStopping() ? 1 : 0;
}

std::size_t collect(char* data, std::size_t size, std::size_t count, void* context) {
  auto& download = *static_cast<Download*>(context);
  const std::size_t length = size * count;
  if (download.bytes.size() + length > DataLoader::maximumBytes) {
    download.tooLarge = true;
    return 0;  // anything but `length` makes libcurl stop the transfer
  }
  download.bytes.insert(download.bytes.end(), data, data + length);
  return length;
}

std::optional<std::vector<std::uint8_t>> fetchWithCurl(const std::string& url) {
  const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle(curl_easy_init(), curl_easy_cleanup);
  if (!handle) return std::nullopt;
  CURL* curl = handle.get();
  Download download;
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  // Redirects may not leave the web either.
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, DataLoader::timeoutSeconds);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, DataLoader::timeoutSeconds);
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(DataLoader::maximumBytes));
  curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
  // Timeouts by signal would disturb the host's threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, abortWhenStopping);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &download);
  if (curl_easy_perform(curl) != CURLE_OK || download.tooLarge) return std::nullopt;
  return std::move(download.bytes);
}

DataLoader::Transport& installedTransport() {
  static DataLoader::Transport transport;
  return transport;
}

}  // namespace

void DataLoader::loadDataWithContentsOfURL(const std::string& url, Completion completion) {
  if (!hasWebScheme(url)) {
    completion(std::nullopt);
    return;
  }
  if (installedTransport()) {
    installedTransport()(url, std::move(completion));
    return;
  }
  fetchQueue().async([url, completion = std::move(completion)] { completion(fetchWithCurl(url)); });
}

void DataLoader::setTransport(Transport transport) { installedTransport() = std::move(transport); }

}  // namespace kit
