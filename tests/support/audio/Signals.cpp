#include "support/audio/Signals.h"

#include <algorithm>
#include <cmath>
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
  // Partial k is A sin(φ + iθ) at sample i, and any such sequence follows
  // v[i + 1] = 2 cos θ v[i] - v[i - 1]: a product and a difference per sample instead of a sine.
  // The partials advance side by side, sample by sample, so that their steps do not wait on each
  // other; low tones have hundreds of partials.
  std::vector<double> current, previous, twiceCosine;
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
    // Phases that differ from partial to partial, the same for the same partial every time.
    const double start = 0.7 * k * k + k * phase;
    const double step = 2.0 * std::numbers::pi * k * fundamental / sampleRate;
    current.push_back(strength * std::sin(start));
    previous.push_back(strength * std::sin(start - step));
    twiceCosine.push_back(2.0 * std::cos(step));
  }
  std::vector<double> sum(frameCount, 0.0);
  const std::size_t partials = current.size();
  for (std::size_t i = 0; i < frameCount; ++i) {
    // Four running sums, so that the additions do not wait on each other either.
    double lanes[4] = {0.0, 0.0, 0.0, 0.0};
    std::size_t p = 0;
    for (; p + 4 <= partials; p += 4)
      for (std::size_t lane = 0; lane < 4; ++lane) lanes[lane] += current[p + lane];
    for (; p < partials; ++p) lanes[0] += current[p];
    sum[i] = (lanes[0] + lanes[1]) + (lanes[2] + lanes[3]);
    for (p = 0; p < partials; ++p) {
      const double next = twiceCosine[p] * current[p] - previous[p];
      previous[p] = current[p];
      current[p] = next;
    }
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
