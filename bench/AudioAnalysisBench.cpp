#include <benchmark/benchmark.h>
#include <kiss_fftr.h>

#include <vector>

#include "kit/audio/PitchTracker.h"
#include "kit/audio/PowerSpectrum.h"
#include "kit/audio/RealFft.h"
#include "kit/audio/RootMeanSquare.h"
#include "support/audio/Signals.h"

namespace {

constexpr double sampleRate = 48000.0;

// The reference for the spectrum's cost: KissFFT's real transform of 4096 points alone.
void bareRealTransform4096(benchmark::State& state) {
  const kit::RealFft fft(4096);
  const auto signal = testsupport::sine(440.0, 0.5, sampleRate, 4096);
  std::vector<kiss_fft_cpx> bins(fft.binCount());
  for (auto _ : state) {
    fft.forward(signal, bins);
    benchmark::DoNotOptimize(bins.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(bareRealTransform4096);

void powerSpectrum4096(benchmark::State& state) {
  kit::PowerSpectrum spectrum(4096);
  const auto signal = testsupport::sine(440.0, 0.5, sampleRate, 4096);
  for (auto _ : state) benchmark::DoNotOptimize(spectrum.compute(signal));
}
BENCHMARK(powerSpectrum4096);

void pitchTracker4096(benchmark::State& state) {
  kit::PitchTracker tracker(4096);
  const auto signal = testsupport::mixed(testsupport::sine(41.2, 0.5, sampleRate, 4096),
                                         testsupport::whiteNoise(0.01, 4096, 5));
  for (auto _ : state) benchmark::DoNotOptimize(tracker.track(signal, sampleRate));
}
BENCHMARK(pitchTracker4096);

void rootMeanSquare1024(benchmark::State& state) {
  const auto signal = testsupport::sine(440.0, 0.5, sampleRate, 1024);
  for (auto _ : state) benchmark::DoNotOptimize(kit::rootMeanSquare(signal));
}
BENCHMARK(rootMeanSquare1024);

}  // namespace
