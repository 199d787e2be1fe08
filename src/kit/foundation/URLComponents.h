#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kit {

// One name=value pair of a URL's query, decoded. An item written without "=" has no value; "name="
// has the empty value.
struct URLQueryItem {
  std::string name;
  std::optional<std::string> value;

  bool operator==(const URLQueryItem&) const = default;
};

// A URL taken apart and put together again. Query items are percent-encoded as URL query
// components when the URL is made: every byte but letters, digits and "-._~", so no value can add
// or split an item.
class URLComponents {
 public:
  // Reads an absolute URL of any scheme; none when it is not one, or when its query holds a "%"
  // that starts no escape.
  static std::optional<URLComponents> fromString(const std::string& url);

  std::string scheme;
  std::string host;
  std::optional<std::uint16_t> port;
  std::string path;
  // None when the URL has no query.
  std::optional<std::vector<URLQueryItem>> queryItems;

  std::string string() const;
};

// A byte string percent-encoded as a URL query component (also right for form bodies).
std::string percentEncodedQueryComponent(const std::string& text);

}  // namespace kit
