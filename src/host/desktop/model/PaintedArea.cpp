#include "host/desktop/model/PaintedArea.h"

#include <algorithm>
#include <cstddef>

namespace zentrel::host {

bool PaintedRows::rescan(const ArgbPicture& picture, int first, int end) {
  bool changed = false;
  if (picture.width != width || static_cast<int>(rows.size()) != picture.height) {
    width = picture.width;
    rows.assign(static_cast<std::size_t>(std::max(0, picture.height)), {});
    first = 0;
    end = picture.height;
    changed = true;
  }
  std::vector<Run> runs;
  for (int y = std::max(0, first); y < std::min(end, picture.height); ++y) {
    const std::uint32_t* row = picture.pixels + static_cast<std::ptrdiff_t>(y) * picture.stride;
    const auto reaches = [&](int x) { return (row[x] >> 24) >= minimumAlpha; };
    runs.clear();
    int x = 0;
    while (x < width) {
      while (x < width && !reaches(x)) ++x;
      const int start = x;
      while (x < width && reaches(x)) ++x;
      if (x > start) runs.push_back(Run{start, x - start});
    }
    auto& kept = rows[static_cast<std::size_t>(y)];
    if (runs == kept) continue;
    kept.swap(runs);
    changed = true;
  }
  return changed;
}

std::vector<PixelRect> PaintedRows::area() const {
  std::vector<PixelRect> closed;
  // The rectangles that reach the row above, left to right; each row's runs continue or close them.
  std::vector<PixelRect> open;
  std::vector<PixelRect> next;
  for (std::size_t y = 0; y < rows.size(); ++y) {
    next.clear();
    std::size_t above = 0;
    for (const Run& run : rows[y]) {
      while (above < open.size() && open[above].x < run.x) closed.push_back(open[above++]);
      if (above < open.size() && open[above].x == run.x && open[above].width == run.width) {
        PixelRect grown = open[above++];
        ++grown.height;
        next.push_back(grown);
      } else {
        next.push_back(PixelRect{run.x, static_cast<int>(y), run.width, 1});
      }
    }
    closed.insert(closed.end(), open.begin() + static_cast<std::ptrdiff_t>(above), open.end());
    open.swap(next);
  }
  closed.insert(closed.end(), open.begin(), open.end());
  return closed;
}

std::vector<PixelRect> paintedArea(const ArgbPicture& picture, std::uint8_t minimumAlpha) {
  PaintedRows rows(minimumAlpha);
  rows.rescan(picture, 0, picture.height);
  return rows.area();
}

}  // namespace zentrel::host
