#include "host/desktop/model/PaintedArea.h"

#include <cstddef>

namespace zentrel::host {
namespace {

bool reaches(std::uint32_t pixel, std::uint8_t minimumAlpha) { return (pixel >> 24) >= minimumAlpha; }

// The runs of one row, left to right, as rectangles one pixel high.
void rowRuns(const std::uint32_t* row, int y, int width, std::uint8_t minimumAlpha, std::vector<PixelRect>& runs) {
  runs.clear();
  int x = 0;
  while (x < width) {
    while (x < width && !reaches(row[x], minimumAlpha)) ++x;
    const int start = x;
    while (x < width && reaches(row[x], minimumAlpha)) ++x;
    if (x > start) runs.push_back(PixelRect{start, y, x - start, 1});
  }
}

}  // namespace

std::vector<PixelRect> paintedArea(const ArgbPicture& picture, std::uint8_t minimumAlpha) {
  std::vector<PixelRect> closed;
  // The rectangles that reach the row above, left to right; each row's runs continue or close them.
  std::vector<PixelRect> open;
  std::vector<PixelRect> runs;
  std::vector<PixelRect> next;
  for (int y = 0; y < picture.height; ++y) {
    rowRuns(picture.pixels + static_cast<std::ptrdiff_t>(y) * picture.stride, y, picture.width, minimumAlpha, runs);
    next.clear();
    std::size_t above = 0;
    for (const PixelRect& run : runs) {
      while (above < open.size() && open[above].x < run.x) closed.push_back(open[above++]);
      if (above < open.size() && open[above].x == run.x && open[above].width == run.width) {
        PixelRect grown = open[above++];
        ++grown.height;
        next.push_back(grown);
      } else {
        next.push_back(run);
      }
    }
    closed.insert(closed.end(), open.begin() + static_cast<std::ptrdiff_t>(above), open.end());
    open.swap(next);
  }
  closed.insert(closed.end(), open.begin(), open.end());
  return closed;
}

}  // namespace zentrel::host
