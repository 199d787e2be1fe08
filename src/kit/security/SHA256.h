/*
 * A one-call SHA-256 of a byte string into 32 bytes.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace kit {

class SHA256 {
 public:
  using Digest = std::array<std::uint8_t, 32>;
  static Digest hash(std::string_view bytes);
};

}  // namespace kit
