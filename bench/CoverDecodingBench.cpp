#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include "kit/appkit/Image.h"
#include "support/PlainPNG.h"

namespace {

// The process's peak resident size since the last reset, in MiB (Linux: VmHWM).
double peakResidentMiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("VmHWM:")) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

void resetPeakResident() { std::ofstream("/proc/self/clear_refs") << "5"; }

// The largest cover the decoder takes, grey (range 1) or RGB (range 3): time to a bitmap that views
// can show, and the peak resident size while decoding it, the test picture's own making left out.
void BM_DecodeLargestCover(benchmark::State& state) {
  const std::vector<std::uint8_t> png = testsupport::plainPNG(8192, 8192, static_cast<int>(state.range(0)));
  resetPeakResident();
  const double before = peakResidentMiB();
  for (auto _ : state) benchmark::DoNotOptimize(kit::Image::imageWithData(png));
  state.counters["decode_peak_MiB"] = peakResidentMiB() - before;
}
BENCHMARK(BM_DecodeLargestCover)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
