#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "kit/audio/AudioBuffer.h"

namespace testsupport {

// amplitude * sin(2π frequency t + phase), sampled at sampleRate.
std::vector<float> sine(double frequency, double amplitude, double sampleRate, std::size_t frameCount,
                        double phase = 0.0);

// Which partials a harmonic tone holds, and how strong each is against the first.
enum class Timbre {
  // Every partial k at 1/k: a sawtooth.
  sawtooth,
  // The odd partials k at 1/k: a square wave.
  square,
  // Partials 2 to 6 at equal strength and no fundamental: the ear still hears the fundamental.
  missingFundamental,
};

// A band-limited tone of `fundamental` hertz with the partials of `timbre` below 0.45 of the
// sample rate, each starting at its own phase, scaled so that its peak is about `amplitude`.
// `phase` moves the start along the fundamental's cycle: every partial k turns by k × phase.
std::vector<float> harmonicTone(Timbre timbre, double fundamental, double amplitude, double sampleRate,
                                std::size_t frameCount, double phase = 0.0);

// Gaussian white noise of the given root mean square, the same for the same seed.
std::vector<float> whiteNoise(double rms, std::size_t frameCount, std::uint32_t seed);

// The sample-by-sample sum; both signals have the same length.
std::vector<float> mixed(std::vector<float> first, const std::vector<float>& second);

// A buffer holding one signal per channel; the signals have the same length.
kit::AudioBuffer bufferOf(double sampleRate, const std::vector<std::vector<float>>& channels);

}  // namespace testsupport
