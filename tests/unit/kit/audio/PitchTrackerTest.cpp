#include "kit/audio/PitchTracker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "kit/audio/RootMeanSquare.h"
#include "support/audio/Signals.h"

namespace {

constexpr std::size_t blockSize = 4096;

double centsBetween(double measured, double expected) { return 1200.0 * std::log2(measured / expected); }

// Pitches from 40 to 1400 Hz, a quarter tone apart, so that every region of lags is crossed.
std::vector<double> pitchSweep() {
  std::vector<double> pitches;
  for (double pitch = 40.0; pitch <= 1400.0; pitch *= std::pow(2.0, 0.5 / 12.0)) pitches.push_back(pitch);
  pitches.push_back(1400.0);
  return pitches;
}

struct Worst {
  double cents = 0.0;
  std::string where;
  void consider(double measured, double expected, const std::string& label) {
    const double cents = std::abs(centsBetween(measured, expected));
    if (cents > this->cents) {
      this->cents = cents;
      where = label + " read " + std::to_string(measured);
    }
  }
};

// The tones the tracker is held to: a pure tone and three rich ones, one of them without its
// fundamental.
struct Voice {
  const char* name;
  std::vector<float> (*make)(double pitch, double level, double sampleRate, double phase);
};
const Voice voices[] = {
    {"sine",
     [](double pitch, double level, double sampleRate, double phase) {
       return testsupport::sine(pitch, level, sampleRate, blockSize, phase);
     }},
    {"sawtooth",
     [](double pitch, double level, double sampleRate, double phase) {
       return testsupport::harmonicTone(testsupport::Timbre::sawtooth, pitch, level, sampleRate, blockSize, phase);
     }},
    {"square",
     [](double pitch, double level, double sampleRate, double phase) {
       return testsupport::harmonicTone(testsupport::Timbre::square, pitch, level, sampleRate, blockSize, phase);
     }},
    {"harmonics 2 to 6",
     [](double pitch, double level, double sampleRate, double phase) {
       return testsupport::harmonicTone(testsupport::Timbre::missingFundamental, pitch, level, sampleRate,
                                        blockSize, phase);
     }},
};

// The sweep with the pitches that the tracker once read worst (the lowest ones, where the block
// holds under two periods) and round ones across the range.
std::vector<double> pitchesToRead() {
  auto pitches = pitchSweep();
  for (double pitch : {40.0, 41.0, 43.0, 44.0, 55.0, 110.0, 220.0, 440.0, 880.0, 1400.0}) pitches.push_back(pitch);
  return pitches;
}

// Every pitch at eight starting phases an eighth of a turn apart, at one of the levels in turn, so
// that every level meets low, middle and high pitches; each voice and rate on its own. Where the
// block holds under two periods, how well the period is read depends on the phase. Five cents also
// rules out any octave error or a reading at a partial.
TEST(PitchTracker, FollowsCleanTonesWithinFiveCents) {
  const double levels[] = {0.011, 0.2, 1.0};
  const auto pitches = pitchesToRead();
  for (const auto& voice : voices)
    for (double sampleRate : {44100.0, 48000.0}) {
      SCOPED_TRACE(std::string(voice.name) + " at " + std::to_string(sampleRate) + " Hz");
      Worst worst;
      // Every tone has a clear period, so the pitch the tracker holds from the one before never
      // shows.
      kit::PitchTracker tracker(blockSize);
      for (std::size_t i = 0; i < pitches.size(); ++i)
        for (int eighth = 0; eighth < 8; ++eighth) {
          const double level = levels[i % 3], phase = eighth * std::numbers::pi / 4.0;
          const auto estimate = tracker.track(voice.make(pitches[i], level, sampleRate, phase), sampleRate);
          worst.consider(estimate.pitch, pitches[i],
                         std::to_string(pitches[i]) + " Hz at " + std::to_string(level) + ", phase " +
                             std::to_string(phase));
        }
      EXPECT_LE(worst.cents, 5.0) << worst.where;
    }
}

// Noise only 10 dB below the tone blurs the reading a little but never moves it by an octave (or
// by a fifth, to a neighbouring partial): every reading stays within 15 cents.
TEST(PitchTracker, MakesNoOctaveErrorWithNoiseTenDecibelsDown) {
  for (const auto& voice : voices) {
    SCOPED_TRACE(voice.name);
    Worst worst;
    std::uint32_t seed = 100;
    for (double sampleRate : {44100.0, 48000.0})
      for (double pitch : pitchSweep()) {
        kit::PitchTracker tracker(blockSize);
        const auto tone = voice.make(pitch, 0.3, sampleRate, 0.4);
        const double toneRms = kit::rootMeanSquare(tone);
        const auto signal =
            testsupport::mixed(tone, testsupport::whiteNoise(toneRms / std::sqrt(10.0), blockSize, seed++));
        worst.consider(tracker.track(signal, sampleRate).pitch, pitch,
                       std::to_string(pitch) + " Hz, " + std::to_string(sampleRate));
      }
    EXPECT_LT(worst.cents, 15.0) << worst.where;
  }
}

TEST(PitchTracker, StaysWithinTenCentsWithNoiseTwentyDecibelsDown) {
  Worst worst;
  std::uint32_t seed = 1;
  for (double sampleRate : {44100.0, 48000.0})
    for (double pitch : pitchSweep()) {
      const double level = seed % 2 == 0 ? 0.02 : 0.5;
      kit::PitchTracker tracker(blockSize);
      // A tone of amplitude A carries A² / 2; the noise carries a hundredth of that.
      const double noiseRms = level / std::sqrt(2.0) / 10.0;
      const auto signal = testsupport::mixed(testsupport::sine(pitch, level, sampleRate, blockSize, 0.7),
                                             testsupport::whiteNoise(noiseRms, blockSize, seed++));
      const auto estimate = tracker.track(signal, sampleRate);
      worst.consider(estimate.pitch, pitch,
                     std::to_string(pitch) + " Hz at " + std::to_string(level) + ", " + std::to_string(sampleRate));
    }
  EXPECT_LT(worst.cents, 10.0) << worst.where;
}

TEST(PitchTracker, AmplitudeGrowsWithTheLevel) {
  kit::PitchTracker tracker(blockSize);
  float previous = 0.0f;
  for (double level : {0.001, 0.01, 0.1, 0.5, 1.0}) {
    SCOPED_TRACE(level);
    const auto estimate = tracker.track(testsupport::sine(220.0, level, 48000.0, blockSize), 48000.0);
    EXPECT_GT(estimate.amplitude, previous);
    EXPECT_NEAR(estimate.amplitude, level / std::sqrt(2.0), level * 1e-3);
    previous = estimate.amplitude;
  }
}

// Silence and noise carry no period: the tracker holds the pitch it last found, as a display
// that follows a voice should, while the amplitude drops with the input.
TEST(PitchTracker, HoldsTheLastPitchThroughSilenceAndNoise) {
  kit::PitchTracker tracker(blockSize);
  EXPECT_EQ(tracker.track(std::vector<float>(blockSize, 0.0f), 48000.0).pitch, 0.0f);

  const float found = tracker.track(testsupport::sine(330.0, 0.3, 48000.0, blockSize), 48000.0).pitch;
  ASSERT_NEAR(centsBetween(found, 330.0), 0.0, 5.0);

  const auto silent = tracker.track(std::vector<float>(blockSize, 0.0f), 48000.0);
  EXPECT_EQ(silent.pitch, found);
  EXPECT_EQ(silent.amplitude, 0.0f);

  const auto noisy = tracker.track(testsupport::whiteNoise(0.2, blockSize, 7), 48000.0);
  EXPECT_EQ(noisy.pitch, found);
  EXPECT_NEAR(noisy.amplitude, 0.2f, 0.01f);
}

// Consecutive blocks of one tone, as a tap sees them, each read on its own.
TEST(PitchTracker, FollowsAToneThatChangesFromBlockToBlock) {
  kit::PitchTracker tracker(blockSize);
  for (double pitch : {98.0, 1318.5, 41.2, 523.25}) {
    SCOPED_TRACE(pitch);
    const auto estimate = tracker.track(testsupport::sine(pitch, 0.4, 44100.0, blockSize, 0.5), 44100.0);
    EXPECT_NEAR(centsBetween(estimate.pitch, pitch), 0.0, 5.0);
  }
}

// A tone rich in harmonics has its period at the fundamental, not at a harmonic's.
TEST(PitchTracker, ReadsTheFundamentalOfAHarmonicTone) {
  kit::PitchTracker tracker(blockSize);
  auto tone = testsupport::sine(110.0, 0.5, 48000.0, blockSize);
  tone = testsupport::mixed(tone, testsupport::sine(220.0, 0.4, 48000.0, blockSize, 0.3));
  tone = testsupport::mixed(tone, testsupport::sine(330.0, 0.3, 48000.0, blockSize, 1.1));
  EXPECT_NEAR(centsBetween(tracker.track(tone, 48000.0).pitch, 110.0), 0.0, 5.0);
}

}  // namespace
