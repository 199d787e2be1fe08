#include <benchmark/benchmark.h>
#include <kiss_fftr.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

#include "kit/audio/AmplitudeTap.h"
#include "kit/audio/AudioBuffer.h"
#include "kit/audio/AudioNode.h"
#include "kit/audio/FFTTap.h"
#include "kit/audio/PitchTap.h"
#include "kit/audio/PitchTracker.h"
#include "kit/audio/PowerSpectrum.h"
#include "kit/audio/RealFft.h"
#include "kit/audio/RootMeanSquare.h"
#include "kit/foundation/DispatchQueue.h"
#include "kit/foundation/RunLoop.h"

namespace {

constexpr double sampleRate = 48000.0;

// A low tone with a little noise: the pitch tracker's costliest case searches the longest lags.
std::vector<float> signal(std::size_t frames, double pitch) {
  std::mt19937 generator(5);
  std::normal_distribution<float> noise(0.0f, 0.01f);
  std::vector<float> samples(frames);
  for (std::size_t i = 0; i < frames; ++i)
    samples[i] = float(0.5 * std::sin(2.0 * std::numbers::pi * pitch * double(i) / sampleRate)) + noise(generator);
  return samples;
}

kit::AudioBuffer stereoBuffer(std::size_t frames) {
  kit::AudioBuffer buffer(kit::AudioFormat{sampleRate, 2}, frames);
  const auto left = signal(frames, 41.2), right = signal(frames, 440.0);
  std::copy(left.begin(), left.end(), buffer.channel(0).begin());
  std::copy(right.begin(), right.end(), buffer.channel(1).begin());
  return buffer;
}

// The reference for the spectrum's cost: KissFFT's real transform of 4096 points alone.
void bareRealTransform4096(benchmark::State& state) {
  const kit::RealFft fft(4096);
  const auto samples = signal(4096, 440.0);
  std::vector<kiss_fft_cpx> bins(fft.binCount());
  for (auto _ : state) {
    fft.forward(samples, bins);
    benchmark::DoNotOptimize(bins.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(bareRealTransform4096);

// Window, transform, squared magnitudes and normalisation.
void powerSpectrum4096(benchmark::State& state) {
  kit::PowerSpectrum spectrum(4096);
  const auto samples = signal(4096, 440.0);
  for (auto _ : state) benchmark::DoNotOptimize(spectrum.compute(samples));
}
BENCHMARK(powerSpectrum4096);

void pitchTracker4096OneChannel(benchmark::State& state) {
  kit::PitchTracker tracker(4096);
  const auto samples = signal(4096, 41.2);
  for (auto _ : state) benchmark::DoNotOptimize(tracker.track(samples, sampleRate));
}
BENCHMARK(pitchTracker4096OneChannel);

// A high tone: the period is short, and the final refinement sums the most bins.
void pitchTracker4096HighTone(benchmark::State& state) {
  kit::PitchTracker tracker(4096);
  const auto samples = signal(4096, 1318.5);
  for (auto _ : state) benchmark::DoNotOptimize(tracker.track(samples, sampleRate));
}
BENCHMARK(pitchTracker4096HighTone);

void rootMeanSquare1024(benchmark::State& state) {
  const auto samples = signal(1024, 440.0);
  for (auto _ : state) benchmark::DoNotOptimize(kit::rootMeanSquare(samples));
}
BENCHMARK(rootMeanSquare1024);

// A whole tap per stereo buffer, as the capture thread runs it: the node's copy into the tap's
// buffer, the analysis, the hand-over to the main queue, and the (empty) handler there.
template <class Tap>
void runTap(benchmark::State& state, Tap& tap, kit::AudioNode& node, std::size_t frames) {
  auto buffer = stereoBuffer(frames);
  tap.start();
  for (auto _ : state) {
    node.render(buffer);
    kit::RunLoop::main().runDue();
  }
  tap.stop();
}

void amplitudeTap1024Stereo(benchmark::State& state) {
  auto node = std::make_shared<kit::AudioNode>();
  kit::AmplitudeTap tap(node, 1024, kit::DispatchQueue::main(), [](float level) { benchmark::DoNotOptimize(level); });
  runTap(state, tap, *node, 1024);
}
BENCHMARK(amplitudeTap1024Stereo);

void fftTap4096Stereo(benchmark::State& state) {
  auto node = std::make_shared<kit::AudioNode>();
  kit::FFTTap tap(node, 4096, kit::DispatchQueue::main(),
                  [](const std::vector<float>& values) { benchmark::DoNotOptimize(values.data()); });
  runTap(state, tap, *node, 4096);
}
BENCHMARK(fftTap4096Stereo);

void pitchTap4096Stereo(benchmark::State& state) {
  auto node = std::make_shared<kit::AudioNode>();
  kit::PitchTap tap(node, 4096, [](const std::vector<float>& pitch, const std::vector<float>&) {
    benchmark::DoNotOptimize(pitch.data());
  });
  runTap(state, tap, *node, 4096);
}
BENCHMARK(pitchTap4096Stereo);

// The spectrum tap against the bare transform in paired rounds: each iteration times one bare
// transform and one whole tap run (render, analysis, hand-over, handler) back to back, so that
// what else the machine does weighs on both alike. The "tap/bare" counter is the ratio of the
// summed times.
void fftTapOverBareTransformPaired(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const kit::RealFft fft(4096);
  const auto samples = signal(4096, 440.0);
  std::vector<kiss_fft_cpx> bins(fft.binCount());
  auto node = std::make_shared<kit::AudioNode>();
  kit::FFTTap tap(node, 4096, kit::DispatchQueue::main(),
                  [](const std::vector<float>& values) { benchmark::DoNotOptimize(values.data()); });
  auto buffer = stereoBuffer(4096);
  tap.start();
  Clock::duration bare{}, tapped{};
  for (auto _ : state) {
    const auto start = Clock::now();
    fft.forward(samples, bins);
    benchmark::DoNotOptimize(bins.data());
    benchmark::ClobberMemory();
    const auto middle = Clock::now();
    node->render(buffer);
    kit::RunLoop::main().runDue();
    const auto end = Clock::now();
    bare += middle - start;
    tapped += end - middle;
  }
  tap.stop();
  state.counters["tap/bare"] = std::chrono::duration<double>(tapped) / std::chrono::duration<double>(bare);
}
BENCHMARK(fftTapOverBareTransformPaired);

}  // namespace
