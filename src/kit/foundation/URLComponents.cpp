/*
 * Splits a URL with libcurl's URL API into scheme, host, port, path and decoded query items, and
 * rebuilds a URL string from them with every query name and value freshly percent-encoded. Query
 * splitting and decoding are done here, and any malformed escape or port makes the whole parse
 * fail.
 */
#include "kit/foundation/URLComponents.h"

#include <curl/curl.h>

#include <charconv>
#include <memory>

namespace kit {
namespace {

// Lets unique_ptr release the handle with curl_url_cleanup on every return path of fromString.
struct URLHandleDeleter {
  void operator()(CURLU* handle) const { curl_url_cleanup(handle); }
};
using URLHandle = std::unique_ptr<CURLU, URLHandleDeleter>;

// One part of a parsed URL; the empty string where the URL has none.
std::optional<std::string> part(CURLU* handle, CURLUPart which) {
  char* text = nullptr;
  // libcurl allocates the text, so it is copied and then freed with curl_free; a part the URL
  // lacks yields an error, and so none.
  const auto status = curl_url_get(handle, which, &text, 0);
  if (status != CURLUE_OK) return std::nullopt;
  std::string result(text);
  curl_free(text);
  return result;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<std::string> percentDecoded(const std::string& text) {
  std::string result;
  result.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      result += text[i];
      continue;
    }
    // A '%' needs two more characters: "a%2" or "%zz" makes the decode fail, while "a%20b" gives
    // "a b".
    if (i + 2 >= text.size()) return std::nullopt;
    const int high = hexDigit(text[i + 1]);
    const int low = hexDigit(text[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    result += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return result;
}

std::optional<std::vector<URLQueryItem>> queryItemsOf(const std::string& query) {
  std::vector<URLQueryItem> items;
  std::size_t start = 0;
  for (;;) {
    // Example "a=1&b&c=": items (a, "1"), (b, none) and (c, ""). Only the first '=' splits, so
    // "x==y" gives name x and value "=y". An empty query gives one item with an empty name and no
    // value.
    const auto end = std::min(query.find('&', start), query.size());
    const std::string pair = query.substr(start, end - start);
    const auto equals = pair.find('=');
    const auto name = percentDecoded(pair.substr(0, equals));
    if (!name) return std::nullopt;
    URLQueryItem item{*name, std::nullopt};
    if (equals != std::string::npos) {
      item.value = percentDecoded(pair.substr(equals + 1));
      if (!item.value) return std::nullopt;
    }
    items.push_back(std::move(item));
    if (end == query.size()) return items;
    start = end + 1;
  }
}

bool isUnreserved(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

}  // namespace

std::string percentEncodedQueryComponent(const std::string& text) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string result;
  result.reserve(text.size());
  for (const unsigned char c : text) {
    if (isUnreserved(c)) {
      result += static_cast<char>(c);
    } else {
      result += '%';
      // Every other byte becomes '%' and two upper-case hex digits: a space gives "%20", and '&'
      // gives "%26".
      result += digits[c >> 4];
      result += digits[c & 0x0F];
    }
  }
  return result;
}

std::optional<URLComponents> URLComponents::fromString(const std::string& url) {
  const URLHandle handle(curl_url());
  // CURLU_NON_SUPPORT_SCHEME lets libcurl accept schemes it does not itself support.
  if (!handle || curl_url_set(handle.get(), CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
    return std::nullopt;
  URLComponents components;
  components.scheme = part(handle.get(), CURLUPART_SCHEME).value_or("");
  components.host = part(handle.get(), CURLUPART_HOST).value_or("");
  components.path = part(handle.get(), CURLUPART_PATH).value_or("");
  if (const auto port = part(handle.get(), CURLUPART_PORT)) {
    std::uint16_t number = 0;
    // The whole port text must parse into 16 bits; 70000 or trailing characters fail the URL.
    const auto [end, error] = std::from_chars(port->data(), port->data() + port->size(), number);
    if (error != std::errc() || end != port->data() + port->size()) return std::nullopt;
    components.port = number;
  }
  if (const auto query = part(handle.get(), CURLUPART_QUERY)) {
    components.queryItems = queryItemsOf(*query);
    if (!components.queryItems) return std::nullopt;
  }
  return components;
}

std::string URLComponents::string() const {
  std::string url = scheme + "://" + host;
  if (port) url += ":" + std::to_string(*port);
  url += path;
  if (queryItems) {
    url += '?';
    for (std::size_t i = 0; i < queryItems->size(); ++i) {
      const auto& item = (*queryItems)[i];
      if (i > 0) url += '&';
      // Round trip: parsing "?q=a%20b" stores "a b", which is written back here as "q=a%20b".
      url += percentEncodedQueryComponent(item.name);
      if (item.value) url += "=" + percentEncodedQueryComponent(*item.value);
    }
  }
  return url;
}

}  // namespace kit
