/*
 * Checks the power spectrum of one fixed-size block. Each test builds a PowerSpectrum for 4096
 * samples and passes a generated signal to compute. It reads back 2048 bin powers, scaled so that
 * the largest bin is exactly 1. The cases cover where a tone lands, Hann leakage into neighbouring
 * bins, the square law between amplitudes, silence, noise, and a block of the wrong length.
 */
#include "kit/audio/PowerSpectrum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "support/audio/Signals.h"

namespace {

constexpr std::size_t blockSize = 4096;
constexpr double sampleRate = 48000.0;
// 48000 / 4096 gives 11.71875 Hz per bin, so a frequency of k * binWidth falls on the centre of
// bin k.
constexpr double binWidth = sampleRate / blockSize;

// std::max_element returns the first of several equal maxima, so a tie reports the lowest bin.
std::size_t loudestBin(const std::vector<float>& power) {
  return std::size_t(std::max_element(power.begin(), power.end()) - power.begin());
}

TEST(PowerSpectrum, PutsEachToneInItsBinWithTheLargestAtOne) {
  const struct {
    const char* name;
    double frequency;
    double level;
  } cases[] = {
      {"bin 10, full scale", 10 * binWidth, 1.0},
      {"bin 100, quiet", 100 * binWidth, 0.01},
      {"off a bin centre", 37.3 * binWidth, 0.5},
      {"near the top", 2000 * binWidth, 0.3},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    kit::PowerSpectrum spectrum(blockSize);
    const auto power = spectrum.compute(testsupport::sine(row.frequency, row.level, sampleRate, blockSize));
    ASSERT_EQ(power.size(), blockSize / 2);
    // This is exact equality, not EXPECT_NEAR, because the scaling puts the peak at exactly 1
    // whatever the level: the 0.01 row reads 1 just like the full-scale row.
    EXPECT_EQ(*std::max_element(power.begin(), power.end()), 1.0f);
    EXPECT_GE(*std::min_element(power.begin(), power.end()), 0.0f);
    // The 37.3 row rounds to bin 37, and the 2000 row sits near the last of the 2048 bins.
    EXPECT_EQ(loudestBin(power), std::size_t(std::lround(row.frequency / binWidth)));
  }
}

// The periodic Hann window: a tone on a bin centre leaks a quarter of its amplitude (a sixteenth
// of its power) into each neighbour and nothing further.
TEST(PowerSpectrum, WindowsWithHann) {
  kit::PowerSpectrum spectrum(blockSize);
  const auto power = spectrum.compute(testsupport::sine(64 * binWidth, 0.8, sampleRate, blockSize));
  // The centre bin holds half the tone's amplitude, which is a quarter of its power. After
  // scaling, each neighbour reads (1/16) / (1/4) = 0.25, and the 0.8 level cancels out.
  EXPECT_NEAR(power[63], 0.25f, 1e-4f);
  EXPECT_NEAR(power[65], 0.25f, 1e-4f);
  EXPECT_LT(power[62], 1e-9f);
  EXPECT_LT(power[400], 1e-9f);
}

// Power goes with the square of the amplitude: half the amplitude, a quarter of the power.
TEST(PowerSpectrum, TwoTonesKeepTheirPowerRatio) {
  kit::PowerSpectrum spectrum(blockSize);
  const auto power =
      spectrum.compute(testsupport::mixed(testsupport::sine(20 * binWidth, 0.5, sampleRate, blockSize),
                                          testsupport::sine(300 * binWidth, 0.25, sampleRate, blockSize)));
  EXPECT_EQ(power[20], 1.0f);
  EXPECT_NEAR(power[300], 0.25f, 1e-4f);
}

// Silence would give 0 / 0 in every bin; it answers zeros instead.
TEST(PowerSpectrum, SilenceIsAllZeros) {
  kit::PowerSpectrum spectrum(blockSize);
  const auto power = spectrum.compute(std::vector<float>(blockSize, 0.0f));
  ASSERT_EQ(power.size(), blockSize / 2);
  EXPECT_TRUE(std::all_of(power.begin(), power.end(), [](float value) { return value == 0.0f; }));
}

TEST(PowerSpectrum, NoiseSpreadsOverEveryBin) {
  kit::PowerSpectrum spectrum(blockSize);
  const auto power = spectrum.compute(testsupport::whiteNoise(0.3, blockSize, 11));
  const auto nonZero = std::count_if(power.begin(), power.end(), [](float value) { return value > 0.0f; });
  EXPECT_EQ(nonZero, std::ptrdiff_t(blockSize / 2));
  EXPECT_EQ(*std::max_element(power.begin(), power.end()), 1.0f);
}

TEST(PowerSpectrum, RejectsABlockOfAnotherSize) {
  kit::PowerSpectrum spectrum(blockSize);
  EXPECT_THROW(spectrum.compute(std::vector<float>(1024, 0.0f)), std::invalid_argument);
}

}  // namespace
