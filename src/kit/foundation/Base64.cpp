/*
 * Encodes bytes as Base64 through OpenSSL's EVP_EncodeBlock; the URL form rewrites that result's
 * alphabet and strips its padding.
 */
#include "kit/foundation/Base64.h"

#include <openssl/evp.h>

#include <algorithm>

namespace kit {

std::string Base64::encode(std::span<const std::uint8_t> bytes) {
  // Each 3 bytes, the last group padded, become 4 characters, plus room for the NUL the call
  // appends: 5 bytes need 4 * 2 + 1 = 9.
  std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(),
                                     static_cast<int>(bytes.size()));
  // Trimming to the returned length drops that NUL.
  text.resize(static_cast<std::size_t>(length));
  return text;
}

std::string Base64::encodeURL(std::span<const std::uint8_t> bytes) {
  std::string text = encode(bytes);
  std::replace(text.begin(), text.end(), '+', '-');
  std::replace(text.begin(), text.end(), '/', '_');
  text.erase(std::remove(text.begin(), text.end(), '='), text.end());
  return text;
}

}  // namespace kit
