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

// Where a picture that is painted again in parts shows something: it keeps the runs of every row,
// so that a part painted again costs a scan of that part only.
class PaintedRows {
 public:
  explicit PaintedRows(std::uint8_t minimumAlpha) : minimumAlpha(minimumAlpha) {}

  // Scans `part` of `picture` again, and with it the runs that reach into it or touch it; a picture
  // of another size is scanned whole. True when the area changed.
  bool rescan(const ArgbPicture& picture, const PixelRect& part);
  // Rectangles, none overlapping another, covering exactly the pixels whose alpha reaches the
  // minimum. A run that repeats one of the row above extends that rectangle downward, so an
  // upright bar is one rectangle.
  std::vector<PixelRect> area() const;

 private:
  struct Run {
    int x;
    int width;
    bool operator==(const Run&) const = default;
  };

  std::uint8_t minimumAlpha;
  int width = -1;
  std::vector<std::vector<Run>> rows;
};

// The painted area of a whole picture (see PaintedRows::area).
std::vector<PixelRect> paintedArea(const ArgbPicture& picture, std::uint8_t minimumAlpha);

}  // namespace zentrel::host
