#include "kit/appkit/DecodeBitmap.h"

#include <algorithm>
#include <cmath>
#include <memory>

// The decoders only ever see bytes from other programs and the network: keep to the formats
// covers use.
#define STBI_ONLY_JPEG
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_MAX_DIMENSIONS 8192
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include <stb/stb_image_resize.h>

namespace kit {
namespace {

constexpr int rgbaChannels = 4;

using DecodedPixels = std::unique_ptr<stbi_uc, decltype(&stbi_image_free)>;

// The size that fits `maximumSide` on the longer side, never below one pixel.
std::pair<int, int> fittedSize(int width, int height, int maximumSide) {
  const int longer = std::max(width, height);
  if (longer <= maximumSide) return {width, height};
  const double scale = static_cast<double>(maximumSide) / longer;
  return {std::max(1, static_cast<int>(std::lround(width * scale))),
          std::max(1, static_cast<int>(std::lround(height * scale)))};
}

// Grey, grey with alpha, RGB or RGBA pixels as RGBA.
std::vector<std::uint8_t> expandedToRGBA(const std::uint8_t* pixels, std::size_t count, int channels) {
  if (channels == rgbaChannels) return {pixels, pixels + count * rgbaChannels};
  std::vector<std::uint8_t> rgba(count * rgbaChannels);
  for (std::size_t index = 0; index < count; ++index) {
    const std::uint8_t* in = pixels + index * static_cast<std::size_t>(channels);
    std::uint8_t* out = rgba.data() + index * rgbaChannels;
    const bool grey = channels < 3;
    out[0] = in[0];
    out[1] = grey ? in[0] : in[1];
    out[2] = grey ? in[0] : in[2];
    out[3] = channels == 2 ? in[1] : 0xFF;
  }
  return rgba;
}

}  // namespace

std::optional<Bitmap> decodeBitmap(const std::vector<std::uint8_t>& bytes, int maximumSide) {
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX) || maximumSide < 1) return std::nullopt;
  const auto length = static_cast<int>(bytes.size());
  int width = 0;
  int height = 0;
  int channelsInFile = 0;
  if (!stbi_info_from_memory(bytes.data(), length, &width, &height, &channelsInFile)) return std::nullopt;
  if (width <= 0 || height <= 0 || static_cast<long long>(width) * height > maximumDecodedPixels) return std::nullopt;
  // Decoded in the file's own channels, shrunk, and only then made RGBA: an opaque cover takes a
  // quarter less while it is whole, a grey one three quarters less.
  const int channels = channelsInFile;
  if (channels < 1 || channels > rgbaChannels) return std::nullopt;
  const DecodedPixels decoded(
      stbi_load_from_memory(bytes.data(), length, &width, &height, &channelsInFile, channels), stbi_image_free);
  if (!decoded) return std::nullopt;

  const auto [fittedWidth, fittedHeight] = fittedSize(width, height, maximumSide);
  const std::size_t fittedCount = static_cast<std::size_t>(fittedWidth) * static_cast<std::size_t>(fittedHeight);
  if (fittedWidth == width && fittedHeight == height)
    return Bitmap{width, height, expandedToRGBA(decoded.get(), fittedCount, channels)};
  std::vector<std::uint8_t> shrunk(fittedCount * static_cast<std::size_t>(channels));
  if (!stbir_resize_uint8(decoded.get(), width, height, 0, shrunk.data(), fittedWidth, fittedHeight, 0, channels))
    return std::nullopt;
  return Bitmap{fittedWidth, fittedHeight, expandedToRGBA(shrunk.data(), fittedCount, channels), true};
}

}  // namespace kit
