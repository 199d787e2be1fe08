#include "kit/audio/RootMeanSquare.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/audio/Signals.h"

namespace {

TEST(RootMeanSquare, MatchesTheLevelOfGeneratedSignals) {
  const struct {
    const char* name;
    std::vector<float> samples;
    float expected;
  } cases[] = {
      {"silence", std::vector<float>(1024, 0.0f), 0.0f},
      // A sine over whole periods has amplitude / sqrt(2).
      {"sine 0.5 at 375 Hz", testsupport::sine(375.0, 0.5, 48000.0, 1024), 0.5f / std::sqrt(2.0f)},
      {"sine 1.0 at 93.75 Hz", testsupport::sine(93.75, 1.0, 48000.0, 1024), 1.0f / std::sqrt(2.0f)},
      {"sine 0.01 at 1500 Hz", testsupport::sine(1500.0, 0.01, 48000.0, 1024), 0.01f / std::sqrt(2.0f)},
      // Two tones on whole periods add their powers.
      {"two tones", testsupport::mixed(testsupport::sine(375.0, 0.3, 48000.0, 1024),
                                       testsupport::sine(1125.0, 0.4, 48000.0, 1024)),
       std::sqrt((0.09f + 0.16f) / 2.0f)},
      {"constant", std::vector<float>(1024, -0.25f), 0.25f},
      // The length is not a multiple of the eight partial sums: the tail counts too.
      {"odd length", std::vector<float>(13, 2.0f), 2.0f},
      {"empty", {}, 0.0f},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    EXPECT_NEAR(kit::rootMeanSquare(row.samples), row.expected, 1e-5f);
  }
}

TEST(RootMeanSquare, NoiseReadsItsOwnLevel) {
  EXPECT_NEAR(kit::rootMeanSquare(testsupport::whiteNoise(0.1, 48000, 3)), 0.1f, 0.002f);
}

}  // namespace
