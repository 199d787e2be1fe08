#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <vector>

#include "kit/appkit/Image.h"
#include "support/PlainPNG.h"

namespace {

// The largest cover the decoder takes: time to a bitmap views can show, and the process's peak
// resident size so far (run this benchmark alone to read the peak of the decode itself).
void BM_DecodeLargestCover(benchmark::State& state) {
  const std::vector<std::uint8_t> png = testsupport::plainPNG(8192, 8192, 1);
  for (auto _ : state) benchmark::DoNotOptimize(kit::Image::imageWithData(png));
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_DecodeLargestCover)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
