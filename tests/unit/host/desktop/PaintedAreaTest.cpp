#include "host/desktop/model/PaintedArea.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using zentrel::host::ArgbPicture;
using zentrel::host::paintedArea;
using zentrel::host::PaintedRows;
using zentrel::host::PixelRect;

constexpr std::uint8_t halfAlpha = 128;

// A picture drawn in characters, one string per row: '#' opaque, '+' a third opaque, '.' clear.
// Each row is followed by `padding` opaque pixels beyond the picture's width, which must not count.
struct Drawn {
  std::vector<std::uint32_t> pixels;
  ArgbPicture picture;

  Drawn(const std::vector<std::string>& rows, int padding = 0) {
    const int width = rows.empty() ? 0 : static_cast<int>(rows.front().size());
    for (const std::string& row : rows) {
      for (const char c : row) pixels.push_back(c == '#' ? 0xff336699u : c == '+' ? 0x55112233u : 0u);
      pixels.insert(pixels.end(), static_cast<std::size_t>(padding), 0xffffffffu);
    }
    picture = ArgbPicture{pixels.data(), width, static_cast<int>(rows.size()), width + padding};
  }
};

TEST(PaintedArea, RectanglesOfDrawnShapes) {
  const struct {
    const char* name;
    std::vector<std::string> rows;
    std::vector<PixelRect> expected;
  } cases[] = {
      {"nothing drawn", {"....", "...."}, {}},
      {"an upright bar is one rectangle", {".#..", ".#..", ".#.."}, {{1, 0, 1, 3}}},
      {"bars of different heights, as a spectrum draws them",
       {"....#.", "#...#.", "#.#.#."},
       {{4, 0, 1, 3}, {0, 1, 1, 2}, {2, 2, 1, 1}}},
      {"a run that changes width starts a new rectangle", {"##..", "###.", "###."}, {{0, 0, 2, 1}, {0, 1, 3, 2}}},
      {"a run that moves starts a new rectangle", {"##..", ".##."}, {{0, 0, 2, 1}, {1, 1, 2, 1}}},
      // Faint pixels (a tint, antialiased edges) would show dark without a compositor.
      {"pixels below the alpha threshold are left out", {"++##", "++##"}, {{2, 0, 2, 2}}},
      {"a bar reopens below a gap", {"#", ".", "#"}, {{0, 0, 1, 1}, {0, 2, 1, 1}}},
      {"runs touching the right edge", {"..##", "..##"}, {{2, 0, 2, 2}}},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    for (const int padding : {0, 3}) {
      SCOPED_TRACE(padding);
      const Drawn drawn(row.rows, padding);
      auto found = paintedArea(drawn.picture, halfAlpha);
      std::ranges::sort(found, [](const PixelRect& a, const PixelRect& b) {
        return std::pair(a.y, a.x) < std::pair(b.y, b.x);
      });
      auto expected = row.expected;
      std::ranges::sort(expected, [](const PixelRect& a, const PixelRect& b) {
        return std::pair(a.y, a.x) < std::pair(b.y, b.x);
      });
      EXPECT_EQ(found, expected);
    }
  }
}

// Whatever the picture, every pixel at or above the threshold is covered exactly once and no other.
TEST(PaintedArea, CoversEachDrawnPixelOnce) {
  std::mt19937 random(17);
  std::bernoulli_distribution drawnPixel(0.6);
  constexpr int width = 37;
  constexpr int height = 23;
  std::vector<std::string> rows(height, std::string(width, '.'));
  for (auto& row : rows)
    for (char& c : row) c = drawnPixel(random) ? '#' : '.';
  const Drawn drawn(rows);

  std::vector<int> covered(width * height, 0);
  for (const PixelRect& rect : paintedArea(drawn.picture, halfAlpha))
    for (int y = rect.y; y < rect.y + rect.height; ++y)
      for (int x = rect.x; x < rect.x + rect.width; ++x) ++covered[y * width + x];
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      SCOPED_TRACE(testing::Message() << "pixel " << x << "," << y);
      EXPECT_EQ(covered[y * width + x], rows[y][x] == '#' ? 1 : 0);
    }
}

// A bar that grows, as the progress bar does: only the part painted again is scanned again, and the
// area is the whole picture's all the same.
TEST(PaintedRows, RescansOnlyThePaintedRows) {
  PaintedRows rows(halfAlpha);
  const Drawn before({"#...", ".##.", ".##.", "...#"});
  EXPECT_TRUE(rows.rescan(before.picture, {0, 0, 4, 4}));

  const Drawn grown({"##..", ".###", ".###", "..##"});
  EXPECT_TRUE(rows.rescan(grown.picture, {0, 1, 4, 2}));
  // The first and last rows changed too, but were not said to be painted.
  EXPECT_EQ(rows.area(), (std::vector<PixelRect>{{0, 0, 1, 1}, {1, 1, 3, 2}, {3, 3, 1, 1}}));
  EXPECT_TRUE(rows.rescan(grown.picture, {0, 0, 4, 4}));
  EXPECT_EQ(rows.area(), paintedArea(grown.picture, halfAlpha));
}

// A part painted again cuts, joins, grows and shrinks the runs that cross its edges.
TEST(PaintedRows, RunsAcrossThePartsEdgesFollowIt) {
  const struct {
    const char* name;
    std::string before;
    std::string after;
    PixelRect part;
  } cases[] = {
      {"a bar grows by a pixel", "###.....", "####....", {3, 0, 1, 1}},
      {"a bar's end moves into the part", "####....", "######..", {3, 0, 3, 1}},
      {"a run is cut inside the part", "########", "###..###", {3, 0, 2, 1}},
      {"two runs are joined inside the part", "###..###", "########", {3, 0, 2, 1}},
      {"a run that touches the part's right edge is joined", "...#.###", "...#####", {3, 0, 2, 1}},
      {"a run that touches the part's left edge is joined", "##.#....", "####....", {2, 0, 2, 1}},
      {"a run is shortened at the part's edge", "..######", "..###...", {5, 0, 3, 1}},
      {"a run is cleared whole", ".#####..", "........", {0, 0, 8, 1}},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    const Drawn before({row.before});
    const Drawn after({row.after});
    PaintedRows rows(halfAlpha);
    rows.rescan(before.picture, {0, 0, 8, 1});
    EXPECT_TRUE(rows.rescan(after.picture, row.part));
    EXPECT_EQ(rows.area(), paintedArea(after.picture, halfAlpha));
  }
}

// Whatever is painted again inside a part, the area kept is the whole picture's.
TEST(PaintedRows, APartPaintedAgainKeepsTheWholePicturesArea) {
  std::mt19937 random(29);
  constexpr int width = 31;
  constexpr int height = 7;
  std::bernoulli_distribution drawnPixel(0.5);
  std::uniform_int_distribution<int> column(0, width - 1);
  std::uniform_int_distribution<int> line(0, height - 1);
  std::vector<std::string> picture(height, std::string(width, '.'));
  for (auto& row : picture)
    for (char& c : row) c = drawnPixel(random) ? '#' : '.';
  PaintedRows rows(halfAlpha);
  rows.rescan(Drawn(picture).picture, {0, 0, width, height});
  for (int round = 0; round < 200; ++round) {
    const int left = column(random);
    const int top = line(random);
    const PixelRect part{left, top, std::uniform_int_distribution<int>(1, width - left)(random),
                         std::uniform_int_distribution<int>(1, height - top)(random)};
    for (int y = part.y; y < part.y + part.height; ++y)
      for (int x = part.x; x < part.x + part.width; ++x) picture[y][x] = drawnPixel(random) ? '#' : '.';
    const Drawn drawn(picture);
    rows.rescan(drawn.picture, part);
    ASSERT_EQ(rows.area(), paintedArea(drawn.picture, halfAlpha)) << "round " << round;
  }
}

TEST(PaintedRows, RowsPaintedAgainAlikeChangeNothing) {
  PaintedRows rows(halfAlpha);
  const Drawn bar({".##.", ".##."});
  rows.rescan(bar.picture, {0, 0, 4, 2});
  // A faint knob passing over the bar shows nowhere.
  const Drawn knob({".##+", ".##+"});
  EXPECT_FALSE(rows.rescan(knob.picture, {0, 0, 4, 2}));
}

TEST(PaintedRows, APictureOfAnotherSizeIsScannedWhole) {
  PaintedRows rows(halfAlpha);
  const Drawn small({"#.", ".#"});
  rows.rescan(small.picture, {0, 0, 2, 2});
  const Drawn wider({"..#", "#..", "..#"});
  EXPECT_TRUE(rows.rescan(wider.picture, {0, 0, 1, 1}));
  EXPECT_EQ(rows.area(), paintedArea(wider.picture, halfAlpha));
}

}  // namespace
