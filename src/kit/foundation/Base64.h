#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace kit {

// Base64 of RFC 4648, on one line.
class Base64 {
 public:
  // The standard alphabet with "=" padding.
  static std::string encode(std::span<const std::uint8_t> bytes);
  // The URL and file name alphabet ("-" and "_" for "+" and "/"), without padding.
  static std::string encodeURL(std::span<const std::uint8_t> bytes);
};

}  // namespace kit
