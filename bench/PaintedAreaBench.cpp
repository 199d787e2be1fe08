#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "host/desktop/model/PaintedArea.h"

namespace {

using zentrel::host::ArgbPicture;

constexpr int barWidth = 1512;
constexpr int barHeight = 72;

// The bottom Dock bar's frame without a compositor: 64 spectrum bars rising from the bottom edge
// to heights that vary bar by bar, over a faint tint that is left out.
std::vector<std::uint32_t> spectrumFrame() {
  std::vector<std::uint32_t> pixels(barWidth * barHeight, 0x30102030u);
  const int slot = barWidth / 64;
  for (int bar = 0; bar < 64; ++bar) {
    const int height = 4 + (bar * 37) % (barHeight - 4);
    for (int y = barHeight - height; y < barHeight; ++y)
      for (int x = bar * slot + 2; x < (bar + 1) * slot - 2; ++x) pixels[y * barWidth + x] = 0xff40c0e0u;
  }
  return pixels;
}

// The cost per frame of finding what the frame shows, the work the host adds to each painted frame of
// a clear window when no compositing manager runs.
void BM_PaintedAreaOfSpectrumFrame(benchmark::State& state) {
  const auto pixels = spectrumFrame();
  const ArgbPicture picture{pixels.data(), barWidth, barHeight, barWidth};
  for (auto _ : state) benchmark::DoNotOptimize(zentrel::host::paintedArea(picture, 128));
}
BENCHMARK(BM_PaintedAreaOfSpectrumFrame)->Unit(benchmark::kMicrosecond);

// A frame in which every other pixel shows, the worst case for the number of rectangles.
void BM_PaintedAreaOfCheckerFrame(benchmark::State& state) {
  std::vector<std::uint32_t> pixels(barWidth * barHeight, 0);
  for (int y = 0; y < barHeight; ++y)
    for (int x = (y % 2); x < barWidth; x += 2) pixels[y * barWidth + x] = 0xffffffffu;
  const ArgbPicture picture{pixels.data(), barWidth, barHeight, barWidth};
  for (auto _ : state) benchmark::DoNotOptimize(zentrel::host::paintedArea(picture, 128));
}
BENCHMARK(BM_PaintedAreaOfCheckerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
