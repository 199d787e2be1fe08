#include "support/audio/Signals.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <random>
#include <stdexcept>

namespace testsupport {

std::vector<float> sine(double frequency, double amplitude, double sampleRate, std::size_t frameCount,
                        double phase) {
  std::vector<float> samples(frameCount);
  for (std::size_t i = 0; i < frameCount; ++i)
    samples[i] =
        static_cast<float>(amplitude * std::sin(2.0 * std::numbers::pi * frequency * double(i) / sampleRate + phase));
  return samples;
}

std::vector<float> harmonicTone(Timbre timbre, double fundamental, double amplitude, double sampleRate,
                                std::size_t frameCount, double phase) {
  std::vector<double> sum(frameCount, 0.0);
  for (int k = 1; k * fundamental < 0.45 * sampleRate; ++k) {
    double strength = 0.0;
    switch (timbre) {
      case Timbre::sawtooth:
        strength = 1.0 / k;
        break;
      case Timbre::square:
        strength = k % 2 == 1 ? 1.0 / k : 0.0;
        break;
      case Timbre::missingFundamental:
        strength = k >= 2 && k <= 6 ? 1.0 : 0.0;
        break;
    }
    if (strength == 0.0) continue;
    // Phases that differ from partial to partial, the same for the same partial every time. The
    // partial turns by a fixed step each sample, far quicker to follow than a sine per sample.
    std::complex<double> turn = std::polar(strength, 0.7 * k * k + k * phase);
    const std::complex<double> step = std::polar(1.0, 2.0 * std::numbers::pi * k * fundamental / sampleRate);
    for (std::size_t i = 0; i < frameCount; ++i, turn *= step) sum[i] += turn.imag();
  }
  const double peak = std::max(1e-12, std::abs(*std::max_element(sum.begin(), sum.end(), [](double a, double b) {
    return std::abs(a) < std::abs(b);
  })));
  std::vector<float> samples(frameCount);
  for (std::size_t i = 0; i < frameCount; ++i) samples[i] = static_cast<float>(amplitude * sum[i] / peak);
  return samples;
}

std::vector<float> whiteNoise(double rms, std::size_t frameCount, std::uint32_t seed) {
  std::mt19937 generator(seed);
  std::normal_distribution<double> gaussian(0.0, rms);
  std::vector<float> samples(frameCount);
  for (float& sample : samples) sample = static_cast<float>(gaussian(generator));
  return samples;
}

std::vector<float> mixed(std::vector<float> first, const std::vector<float>& second) {
  if (first.size() != second.size()) throw std::invalid_argument("mixed: lengths differ");
  for (std::size_t i = 0; i < first.size(); ++i) first[i] += second[i];
  return first;
}

kit::AudioBuffer bufferOf(double sampleRate, const std::vector<std::vector<float>>& channels) {
  const std::size_t frames = channels.empty() ? 0 : channels.front().size();
  kit::AudioBuffer buffer(kit::AudioFormat{sampleRate, channels.size()}, frames);
  for (std::size_t c = 0; c < channels.size(); ++c) {
    if (channels[c].size() != frames) throw std::invalid_argument("bufferOf: channel lengths differ");
    std::copy(channels[c].begin(), channels[c].end(), buffer.channel(c).begin());
  }
  return buffer;
}

}  // namespace testsupport
