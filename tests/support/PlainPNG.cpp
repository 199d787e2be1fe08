#include "support/PlainPNG.h"

#include <stb/stb_image_write.h>

namespace testsupport {

std::vector<std::uint8_t> plainPNG(int width, int height, int channels) {
  const std::vector<std::uint8_t> pixels(
      static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * static_cast<std::size_t>(channels), 120);
  std::vector<std::uint8_t> png;
  stbi_write_force_png_filter = 0;  // one filter for every row: a large cover is made in half the time
  stbi_write_png_to_func(
      [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(context);
        out->insert(out->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
      },
      &png, width, height, channels, pixels.data(), 0);
  return png;
}

}  // namespace testsupport
