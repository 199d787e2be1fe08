#include "kit/security/SecureRandom.h"

#include <openssl/rand.h>

#include <cstdio>
#include <cstdlib>
#include <limits>

namespace kit {

std::vector<std::uint8_t> SecureRandom::bytes(std::size_t count) {
  std::vector<std::uint8_t> result(count);
  if (count > 0 && RAND_bytes(result.data(), static_cast<int>(count)) != 1) {
    std::fputs("kit: the secure random source failed\n", stderr);
    std::abort();
  }
  return result;
}

std::uint32_t SecureRandom::uniform(std::uint32_t upperBound) {
  if (upperBound == 0) std::abort();
  // Draws below the largest multiple of the bound map evenly onto it; the few above are drawn again.
  const std::uint64_t range = std::uint64_t{std::numeric_limits<std::uint32_t>::max()} + 1;
  const std::uint64_t limit = range - range % upperBound;
  for (;;) {
    const auto raw = bytes(sizeof(std::uint32_t));
    const std::uint64_t value = std::uint64_t{raw[0]} | std::uint64_t{raw[1]} << 8 | std::uint64_t{raw[2]} << 16 |
                                std::uint64_t{raw[3]} << 24;
    if (value < limit) return static_cast<std::uint32_t>(value % upperBound);
  }
}

}  // namespace kit
