/*
 * Parses absolute URLs with libcurl, keeping the given text and its lower-cased host, and refusing
 * any text without a scheme or a non-empty host.
 */
#include "kit/net/URL.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace kit {
namespace {

using CurlURL = std::unique_ptr<CURLU, decltype(&curl_url_cleanup)>;

std::optional<std::string> part(CURLU* parsed, CURLUPart which) {
  char* value = nullptr;
  // A part that libcurl cannot give yields none; the copy is taken before `curl_free`.
  if (curl_url_get(parsed, which, &value, 0) != CURLUE_OK) return std::nullopt;
  std::string text(value);
  curl_free(value);
  return text;
}

}  // namespace

std::optional<URL> URL::URLWithString(const std::string& text) {
  const CurlURL parsed(curl_url(), curl_url_cleanup);
  if (!parsed) return std::nullopt;
  // No default scheme is guessed: "example.org/x" is not a URL here.
  if (curl_url_set(parsed.get(), CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
    return std::nullopt;
  auto scheme = part(parsed.get(), CURLUPART_SCHEME);
  auto host = part(parsed.get(), CURLUPART_HOST);
  if (!scheme || !host || host->empty()) return std::nullopt;
  // Upper-case letters in the host, as in "Example.ORG", become "example.org".
  std::transform(host->begin(), host->end(), host->begin(), [](unsigned char c) { return std::tolower(c); });
  return URL(text, std::move(*scheme), std::move(*host));
}

URL::URL(std::string text, std::string scheme, std::string host)
    : text(std::move(text)), schemePart(std::move(scheme)), hostPart(std::move(host)) {}

}  // namespace kit
