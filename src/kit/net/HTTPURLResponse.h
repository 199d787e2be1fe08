#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kit/net/URL.h"

namespace kit {

// The head of an HTTP answer. After redirects it describes the last answer, and `url` is the
// address that gave it.
class HTTPURLResponse {
 public:
  HTTPURLResponse(URL url, int statusCode, std::vector<std::pair<std::string, std::string>> headerFields);

  const URL& url() const { return address; }
  int statusCode() const { return status; }
  // In the order received.
  const std::vector<std::pair<std::string, std::string>>& allHeaderFields() const { return headers; }
  // Names compare without regard to case; several fields of one name are joined with ", ".
  std::optional<std::string> valueForHTTPHeaderField(const std::string& name) const;

 private:
  URL address;
  int status;
  std::vector<std::pair<std::string, std::string>> headers;
};

}  // namespace kit
