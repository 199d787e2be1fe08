/*
 * Keeps, for each row of a picture, the sorted runs of pixels whose alpha reaches a minimum.
 * rescan updates only the columns of the part it is given, widened to the kept runs the part
 * touches, and reports whether any row changed. area then turns the runs into rectangles: a run
 * that matches one in the row above makes that rectangle taller. paintedArea does both once for a
 * whole picture.
 */
#include "host/desktop/model/PaintedArea.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace zentrel::host {

bool PaintedRows::rescan(const ArgbPicture& picture, const PixelRect& part) {
  bool changed = false;
  int left = part.x;
  int right = part.x + part.width;
  int first = part.y;
  int end = part.y + part.height;
  // A new width or height discards every kept run and scans the whole picture. The given part does
  // not matter then, and the result is always true.
  if (picture.width != width || static_cast<int>(rows.size()) != picture.height) {
    width = picture.width;
    rows.assign(static_cast<std::size_t>(std::max(0, picture.height)), {});
    left = first = 0;
    right = width;
    end = picture.height;
    changed = true;
  }
  left = std::max(0, left);
  right = std::min(width, right);
  if (left >= right) return changed;
  std::vector<Run> runs;
  for (int y = std::max(0, first); y < std::min(end, picture.height); ++y) {
    const std::uint32_t* row = picture.pixels + static_cast<std::ptrdiff_t>(y) * picture.stride;
    const auto reaches = [&](int x) { return (row[x] >> 24) >= minimumAlpha; };
    auto& kept = rows[static_cast<std::size_t>(y)];
    // A run that crosses the part's edge is scanned whole, so that it is cut or joined where the
    // part changed it; runs are at least a pixel apart, so none further out can join it.
    const auto from = std::partition_point(kept.begin(), kept.end(), [&](const Run& run) { return run.x + run.width < left; });
    const auto to = std::partition_point(from, kept.end(), [&](const Run& run) { return run.x <= right; });
    // With no kept run nearby, only the part is scanned. Otherwise the scan widens to the
    // outermost touching runs. For example, a part from 10 to 20 with a kept run at 5 of width 8
    // (ending at 13) is scanned from 5 to 20.
    const int scanLeft = from == to ? left : std::min(left, from->x);
    const int scanRight = from == to ? right : std::max(right, std::prev(to)->x + std::prev(to)->width);
    runs.clear();
    int x = scanLeft;
    while (x < scanRight) {
      while (x < scanRight && !reaches(x)) ++x;
      const int start = x;
      while (x < scanRight && reaches(x)) ++x;
      if (x > start) runs.push_back(Run{start, x - start});
    }
    // When the new runs equal the old ones, the row stays as it is. Otherwise the touched runs are
    // replaced where they stood, which keeps the row sorted by x.
    if (std::equal(from, to, runs.begin(), runs.end())) continue;
    kept.insert(kept.erase(from, to), runs.begin(), runs.end());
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
  rows.rescan(picture, PixelRect{0, 0, picture.width, picture.height});
  return rows.area();
}

}  // namespace zentrel::host
