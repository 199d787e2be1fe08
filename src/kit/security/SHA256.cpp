/*
 * Hashes bytes with OpenSSL's one-shot digest, and aborts if the call fails or yields other than
 * 32 bytes.
 */
#include "kit/security/SHA256.h"

#include <openssl/evp.h>

#include <cstdio>
#include <cstdlib>

namespace kit {

SHA256::Digest SHA256::hash(std::string_view bytes) {
  Digest digest{};
  unsigned int length = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1 ||
      length != digest.size()) {
    std::fputs("kit: SHA-256 failed\n", stderr);
    std::abort();
  }
  return digest;
}

}  // namespace kit
