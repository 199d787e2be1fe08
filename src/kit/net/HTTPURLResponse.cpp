/*
 * Holds the head of an HTTP answer. Header lookup walks every field, so repeated names are merged
 * into one value.
 */
#include "kit/net/HTTPURLResponse.h"

#include <strings.h>

namespace kit {

HTTPURLResponse::HTTPURLResponse(URL url, int statusCode,
                                 std::vector<std::pair<std::string, std::string>> headerFields)
    : address(std::move(url)), status(statusCode), headers(std::move(headerFields)) {}

std::optional<std::string> HTTPURLResponse::valueForHTTPHeaderField(const std::string& name) const {
  std::optional<std::string> value;
  for (const auto& [fieldName, fieldValue] : headers) {
    if (strcasecmp(fieldName.c_str(), name.c_str()) != 0) continue;
    // Fields are joined in received order: "Accept: a" and then "accept: b" give "a, b".
    value = value ? *value + ", " + fieldValue : fieldValue;
  }
  return value;
}

}  // namespace kit
