#pragma once

#include <optional>
#include <string>

namespace kit {

// An absolute URL, checked by libcurl's URL parser: a text with spaces, without a scheme or
// without a host forms no URL.
class URL {
 public:
  static std::optional<URL> URLWithString(const std::string& text);

  // The text as given.
  const std::string& absoluteString() const { return text; }
  // Both in lower case: neither depends on case.
  const std::string& scheme() const { return schemePart; }
  const std::string& host() const { return hostPart; }

 private:
  URL(std::string text, std::string scheme, std::string host);

  std::string text;
  std::string schemePart;
  std::string hostPart;
};

}  // namespace kit
