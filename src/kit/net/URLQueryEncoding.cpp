/*
 * Percent-encodes text byte by byte for a URL query, keeping only the allowed set.
 */
#include "kit/net/URLQueryEncoding.h"

namespace kit {
namespace {

bool allowedInQuery(unsigned char byte) {
  if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9')) return true;
  return std::string_view("-._~!$&'()*+,;=:@/?").find(static_cast<char>(byte)) != std::string_view::npos;
}

}  // namespace

std::string addingPercentEncodingForURLQuery(std::string_view text) {
  static constexpr char hexDigits[] = "0123456789ABCDEF";
  std::string encoded;
  encoded.reserve(text.size());
  for (const char character : text) {
    const auto byte = static_cast<unsigned char>(character);
    // For example, "a b" becomes "a%20b".
    if (allowedInQuery(byte)) {
      encoded += character;
      continue;
    }
    encoded += '%';
    // A byte 0xC3 gives digits 12 and 3, that is "%C3".
    encoded += hexDigits[byte >> 4];
    encoded += hexDigits[byte & 0x0F];
  }
  return encoded;
}

}  // namespace kit
