#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kit {

// The system's cryptographically secure random source (OpenSSL's generator). Safe from any thread.
// A source that cannot deliver is a broken system, not a state to work around: it aborts.
class SecureRandom {
 public:
  static std::vector<std::uint8_t> bytes(std::size_t count);
  // A number from 0 to `upperBound` − 1, every one equally likely (no modulo bias). `upperBound`
  // must be at least 1.
  static std::uint32_t uniform(std::uint32_t upperBound);
};

}  // namespace kit
