#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "kit/audio/AudioBuffer.h"

namespace testsupport {

// amplitude * sin(2π frequency t + phase), sampled at sampleRate.
std::vector<float> sine(double frequency, double amplitude, double sampleRate, std::size_t frameCount,
                        double phase = 0.0);

// Gaussian white noise of the given root mean square, the same for the same seed.
std::vector<float> whiteNoise(double rms, std::size_t frameCount, std::uint32_t seed);

// The sample-by-sample sum; both signals have the same length.
std::vector<float> mixed(std::vector<float> first, const std::vector<float>& second);

// A buffer holding one signal per channel; the signals have the same length.
kit::AudioBuffer bufferOf(double sampleRate, const std::vector<std::vector<float>>& channels);

}  // namespace testsupport
