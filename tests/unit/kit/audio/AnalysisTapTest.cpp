#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "kit/audio/AmplitudeTap.h"
#include "kit/audio/AudioEngine.h"
#include "kit/audio/FFTTap.h"
#include "kit/audio/Fader.h"
#include "kit/audio/PitchTap.h"
#include "kit/foundation/DispatchQueue.h"
#include "support/VirtualTime.h"
#include "support/audio/Signals.h"
#include "support/audio/SyntheticCaptureSource.h"

namespace {

constexpr double sampleRate = 48000.0;

// A running engine on a synthetic stereo input, wired as the dock bars wire theirs.
class AnalysisTapTest : public ::testing::Test {
 protected:
  AnalysisTapTest() {
    auto capture = std::make_unique<testsupport::SyntheticCaptureSource>(kit::AudioFormat{sampleRate, 2});
    source = capture.get();
    engine = std::make_unique<kit::AudioEngine>(std::move(capture));
    mic = engine->inputNode();
    engine->setOutput(std::make_shared<kit::Fader>(mic, 0.0f));
    EXPECT_FALSE(engine->start().has_value());
  }

  void push(double leftPitch, double leftLevel, double rightPitch, double rightLevel, std::size_t frames) {
    source->pushInPieces(
        testsupport::bufferOf(sampleRate, {testsupport::sine(leftPitch, leftLevel, sampleRate, frames),
                                           testsupport::sine(rightPitch, rightLevel, sampleRate, frames)}),
        480);
  }

  testsupport::VirtualTime time;
  testsupport::SyntheticCaptureSource* source = nullptr;
  std::unique_ptr<kit::AudioEngine> engine;
  std::shared_ptr<kit::AudioNode> mic;
  std::vector<float> levels;
};

TEST_F(AnalysisTapTest, AmplitudeTapDeliversTheChannelAverageOfEachBufferOnItsQueue) {
  kit::AmplitudeTap tap(mic, 1024, kit::DispatchQueue::main(), [this](float level) { levels.push_back(level); });
  tap.start();
  // 3000 frames make two whole buffers of 1024.
  push(375.0, 0.8, 750.0, 0.2, 3000);
  EXPECT_TRUE(levels.empty()) << "delivered before the queue ran";
  time.runPending();
  ASSERT_EQ(levels.size(), 2u);
  const float expected = (0.8f + 0.2f) / std::sqrt(2.0f) / 2.0f;
  EXPECT_NEAR(levels[0], expected, 1e-4f);
  EXPECT_NEAR(levels[1], expected, 1e-4f);
}

TEST_F(AnalysisTapTest, AmplitudeOfSilenceIsZero) {
  kit::AmplitudeTap tap(mic, 1024, kit::DispatchQueue::main(), [this](float level) { levels.push_back(level); });
  tap.start();
  push(440.0, 0.0, 440.0, 0.0, 1024);
  time.runPending();
  ASSERT_EQ(levels.size(), 1u);
  EXPECT_EQ(levels[0], 0.0f);
}

TEST_F(AnalysisTapTest, FFTTapDeliversTheSpectrumOfTheFirstChannel) {
  std::vector<std::vector<float>> spectra;
  kit::FFTTap tap(mic, 4096, kit::DispatchQueue::main(),
                  [&](const std::vector<float>& values) { spectra.push_back(values); });
  tap.start();
  // Bin 50 on the left, a louder bin 300 on the right, which the spectrum ignores.
  const double binWidth = sampleRate / 4096;
  push(50 * binWidth, 0.3, 300 * binWidth, 0.9, 4096 + 1000);
  time.runPending();
  ASSERT_EQ(spectra.size(), 1u);
  ASSERT_EQ(spectra[0].size(), 2048u);
  EXPECT_EQ(std::max_element(spectra[0].begin(), spectra[0].end()) - spectra[0].begin(), 50);
  EXPECT_EQ(spectra[0][50], 1.0f);
  EXPECT_LT(spectra[0][300], 1e-6f);
}

// The right channel, louder and an octave and a half higher, is not analysed at all.
TEST_F(AnalysisTapTest, PitchTapDeliversThePitchAndAmplitudeOfTheFirstChannelOnTheMainQueue) {
  std::vector<std::pair<std::vector<float>, std::vector<float>>> results;
  kit::PitchTap tap(mic, 4096, [&](const std::vector<float>& pitch, const std::vector<float>& amplitude) {
    results.emplace_back(pitch, amplitude);
  });
  tap.start();
  push(110.0, 0.1, 330.0, 0.5, 4096 * 2);
  EXPECT_TRUE(results.empty());
  time.runPending();
  ASSERT_EQ(results.size(), 2u);
  for (const auto& [pitch, amplitude] : results) {
    ASSERT_EQ(pitch.size(), 1u);
    ASSERT_EQ(amplitude.size(), 1u);
    EXPECT_NEAR(1200.0 * std::log2(pitch[0] / 110.0), 0.0, 5.0);
    EXPECT_NEAR(amplitude[0], 0.1 / std::sqrt(2.0), 1e-3);
  }
}

TEST_F(AnalysisTapTest, StoppedTapDeliversNothingMoreNotEvenWhatWasQueued) {
  kit::AmplitudeTap tap(mic, 1024, kit::DispatchQueue::main(), [this](float level) { levels.push_back(level); });
  tap.start();
  push(440.0, 0.5, 440.0, 0.5, 1024);
  tap.stop();
  push(440.0, 0.5, 440.0, 0.5, 1024);
  time.runPending();
  EXPECT_TRUE(levels.empty());

  // Started again, it delivers what arrives from then on, and still not the stale result.
  push(440.0, 0.5, 440.0, 0.5, 1024);
  tap.start();
  push(440.0, 0.5, 440.0, 0.5, 1024);
  time.runPending();
  EXPECT_EQ(levels.size(), 1u);
}

// Starting a tap replaces the tap installed on the node, as choosing another visualizer does.
TEST_F(AnalysisTapTest, StartingATapReplacesTheInstalledOne) {
  int spectra = 0;
  kit::AmplitudeTap amplitude(mic, 1024, kit::DispatchQueue::main(), [this](float level) { levels.push_back(level); });
  kit::FFTTap fourier(mic, 4096, kit::DispatchQueue::main(), [&](const std::vector<float>&) { ++spectra; });
  amplitude.start();
  fourier.start();
  push(440.0, 0.5, 440.0, 0.5, 4096);
  time.runPending();
  EXPECT_TRUE(levels.empty());
  EXPECT_EQ(spectra, 1);
}

// A tap replaced in its property is released without being stopped: it delivers nothing, and the
// new tap's start takes over the node.
TEST_F(AnalysisTapTest, ReleasedTapDeliversNothing) {
  auto tap = std::make_unique<kit::AmplitudeTap>(mic, 1024, kit::DispatchQueue::main(),
                                                 [this](float level) { levels.push_back(level); });
  tap->start();
  push(440.0, 0.5, 440.0, 0.5, 1024);
  tap = std::make_unique<kit::AmplitudeTap>(mic, 1024, kit::DispatchQueue::main(),
                                            [this](float level) { levels.push_back(-level); });
  push(440.0, 0.5, 440.0, 0.5, 1024);
  time.runPending();
  EXPECT_TRUE(levels.empty());

  tap->start();
  push(440.0, 0.5, 440.0, 0.5, 1024);
  time.runPending();
  ASSERT_EQ(levels.size(), 1u);
  EXPECT_LT(levels[0], 0.0f);
}

// Stopping a tap removes the node's tap, whichever it is; choosing a visualizer stops the others
// before it starts its own.
TEST_F(AnalysisTapTest, StoppingAnyTapClearsTheNode) {
  kit::AmplitudeTap amplitude(mic, 1024, kit::DispatchQueue::main(), [this](float level) { levels.push_back(level); });
  kit::FFTTap fourier(mic, 4096, kit::DispatchQueue::main(), [](const std::vector<float>&) {});
  amplitude.start();
  fourier.stop();
  push(440.0, 0.5, 440.0, 0.5, 1024);
  time.runPending();
  EXPECT_TRUE(levels.empty());
}

TEST_F(AnalysisTapTest, NothingArrivesWhileTheEngineIsStopped) {
  kit::AmplitudeTap tap(mic, 1024, kit::DispatchQueue::main(), [this](float level) { levels.push_back(level); });
  tap.start();
  engine->stop();
  push(440.0, 0.5, 440.0, 0.5, 1024);
  time.runPending();
  EXPECT_TRUE(levels.empty());
}

// The bars create the selected visualizer's tap again at every player event; at 20 events a
// second a 4096-frame tap is replaced long before its buffer fills, and must still deliver.
TEST_F(AnalysisTapTest, TapsCreatedAgainTwentyTimesASecondStillDeliver) {
  using MakeTap = std::unique_ptr<kit::AnalysisTap> (*)(std::shared_ptr<kit::AudioNode>, int&);
  static const struct {
    const char* name;
    MakeTap make;
  } cases[] = {
      {"Amplitude",
       [](std::shared_ptr<kit::AudioNode> node, int& results) -> std::unique_ptr<kit::AnalysisTap> {
         return std::make_unique<kit::AmplitudeTap>(node, 1024, kit::DispatchQueue::main(),
                                                    [&results](float) { ++results; });
       }},
      {"Fourier",
       [](std::shared_ptr<kit::AudioNode> node, int& results) -> std::unique_ptr<kit::AnalysisTap> {
         return std::make_unique<kit::FFTTap>(node, 4096, kit::DispatchQueue::main(),
                                              [&results](const std::vector<float>&) { ++results; });
       }},
      {"Tone",
       [](std::shared_ptr<kit::AudioNode> node, int& results) -> std::unique_ptr<kit::AnalysisTap> {
         return std::make_unique<kit::PitchTap>(
             node, 4096, [&results](const std::vector<float>&, const std::vector<float>&) { ++results; });
       }},
  };
  constexpr double eventInterval = 0.05;
  constexpr std::size_t framesPerEvent = static_cast<std::size_t>(sampleRate * eventInterval);
  for (const auto& tapCase : cases) {
    SCOPED_TRACE(tapCase.name);
    int results = 0;
    std::unique_ptr<kit::AnalysisTap> tap;
    for (int event = 0; event < 20; ++event) {
      tap = tapCase.make(mic, results);
      tap->start();
      push(440.0, 0.5, 440.0, 0.5, framesPerEvent);
      time.runFor(eventInterval);
    }
    tap->stop();
    const int wholeBuffers = static_cast<int>(sampleRate) / static_cast<int>(tap->bufferSize());
    EXPECT_GE(results, wholeBuffers - 1) << "one second of sound";
  }
}

}  // namespace
