#pragma once

#include <cstdint>
#include <vector>

namespace zentrel::host {

// A rectangle of whole pixels, x and y from the top left.
struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  bool operator==(const PixelRect&) const = default;
};

// A premultiplied 32-bit ARGB picture (alpha in the top byte), rows `stride` pixels apart.
struct ArgbPicture {
  const std::uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;
};

// Where the picture shows something: rectangles, none overlapping another, covering exactly the
// pixels whose alpha reaches `minimumAlpha`. Each row is cut into runs, and a run that repeats one
// of the row above extends that rectangle downward, so an upright bar is one rectangle.
std::vector<PixelRect> paintedArea(const ArgbPicture& picture, std::uint8_t minimumAlpha);

}  // namespace zentrel::host
