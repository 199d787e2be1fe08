#pragma once

#include <climits>
#include <cstdint>
#include <optional>
#include <vector>

namespace kit {

// RGBA, 8 bits per channel, rows from the top.
struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
  bool shrunk = false;  // smaller than the picture in the bytes
};

// Bytes whose bitmap would hold more pixels are refused from their header, before any bitmap is
// allocated: a cover of 8192 × 8192 is already far beyond any screen.
inline constexpr long long maximumDecodedPixels = 8192LL * 8192LL;
inline constexpr int fullSize = INT_MAX;

// JPEG or PNG bytes as a bitmap whose longer side is at most `maximumSide` (shrunk keeping its
// proportions); none when the bytes are no such image or hold more than `maximumDecodedPixels`.
// Safe from any thread.
std::optional<Bitmap> decodeBitmap(const std::vector<std::uint8_t>& bytes, int maximumSide);

}  // namespace kit
