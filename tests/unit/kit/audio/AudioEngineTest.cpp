#include "kit/audio/AudioEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/audio/Fader.h"
#include "support/VirtualTime.h"
#include "support/audio/Signals.h"
#include "support/audio/SyntheticCaptureSource.h"

namespace {

using testsupport::SyntheticCaptureSource;

class AudioEngineTest : public ::testing::Test {
 protected:
  AudioEngineTest() {
    auto capture = std::make_unique<SyntheticCaptureSource>(kit::AudioFormat{48000.0, 2});
    source = capture.get();
    engine = std::make_unique<kit::AudioEngine>(std::move(capture));
  }

  // The silent graph: input, fader at gain 0, output.
  std::shared_ptr<kit::Fader> connectSilently() {
    auto silence = std::make_shared<kit::Fader>(engine->inputNode(), 0.0f);
    engine->setOutput(silence);
    return silence;
  }

  kit::AudioBuffer stereoTone(std::size_t frames) const {
    return testsupport::bufferOf(48000.0, {testsupport::sine(440.0, 0.5, 48000.0, frames),
                                           testsupport::sine(660.0, 0.25, 48000.0, frames)});
  }

  // Runs the main queue until `seconds` have passed and answers how many times the engine had
  // opened its source by then.
  int opensAfter(double seconds) {
    time.runFor(seconds);
    return source->openCount();
  }

  testsupport::VirtualTime time;
  SyntheticCaptureSource* source = nullptr;
  std::unique_ptr<kit::AudioEngine> engine;
  std::vector<kit::AudioBuffer> seen;
};

TEST_F(AudioEngineTest, StartsAndStopsCapture) {
  connectSilently();
  EXPECT_FALSE(engine->start().has_value());
  EXPECT_TRUE(engine->isRunning());
  EXPECT_TRUE(source->isOpen());
  engine->stop();
  EXPECT_FALSE(engine->isRunning());
  EXPECT_FALSE(source->isOpen());
  EXPECT_FALSE(engine->start().has_value());
  EXPECT_TRUE(source->isOpen());
}

TEST_F(AudioEngineTest, StartFailsWithTheSourcesError) {
  source->failOpening({kit::AudioError::Code::deviceUnavailable, "Connection refused"});
  connectSilently();
  const auto error = engine->start();
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->code, kit::AudioError::Code::deviceUnavailable);
  EXPECT_EQ(error->description(), "AudioError.deviceUnavailable: Connection refused");
  EXPECT_FALSE(engine->isRunning());
  EXPECT_FALSE(source->push(stereoTone(1024)));
}

TEST(AudioEngine, WithoutASoundInputHasNoInputNodeAndDoesNotStart) {
  kit::AudioEngine engine(nullptr);
  EXPECT_EQ(engine.inputNode(), nullptr);
  const auto error = engine.start();
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->code, kit::AudioError::Code::noInputDevice);
  EXPECT_FALSE(engine.isRunning());
}

TEST(AudioEngine, TakesItsInputFromTheInstalledFactory) {
  kit::AudioCaptureSource::setFactory(nullptr);
  EXPECT_EQ(kit::AudioEngine().inputNode(), nullptr);
  kit::AudioCaptureSource::setFactory([] { return std::make_unique<SyntheticCaptureSource>(); });
  EXPECT_NE(kit::AudioEngine().inputNode(), nullptr);
  kit::AudioCaptureSource::setFactory(nullptr);
}

// The input runs only while it is pulled to the output: the reason for the silent fader.
TEST_F(AudioEngineTest, RendersTheInputOnlyWhenItReachesTheOutput) {
  engine->inputNode()->installTap(1024, [this](const kit::AudioBuffer& buffer) { seen.push_back(buffer); });
  ASSERT_FALSE(engine->start().has_value());
  source->push(stereoTone(1024));
  EXPECT_TRUE(seen.empty());

  // A node that is not fed by the input does not pull it either.
  engine->setOutput(std::make_shared<kit::Fader>(std::make_shared<kit::AudioNode>(), 0.0f));
  source->push(stereoTone(1024));
  EXPECT_TRUE(seen.empty());

  connectSilently();
  source->push(stereoTone(1024));
  EXPECT_EQ(seen.size(), 1u);
}

TEST_F(AudioEngineTest, FaderPassesTheInputOnAtItsGain) {
  auto fader = std::make_shared<kit::Fader>(engine->inputNode(), 0.5f);
  engine->setOutput(fader);
  std::vector<kit::AudioBuffer> input;
  engine->inputNode()->installTap(256, [&](const kit::AudioBuffer& buffer) { input.push_back(buffer); });
  fader->installTap(256, [this](const kit::AudioBuffer& buffer) { seen.push_back(buffer); });
  ASSERT_FALSE(engine->start().has_value());
  const auto tone = stereoTone(256);
  source->push(tone);

  ASSERT_EQ(input.size(), 1u);
  ASSERT_EQ(seen.size(), 1u);
  for (std::size_t c = 0; c < 2; ++c)
    for (std::size_t i = 0; i < 256; ++i) {
      EXPECT_EQ(input[0].channel(c)[i], tone.channel(c)[i]);
      EXPECT_EQ(seen[0].channel(c)[i], tone.channel(c)[i] * 0.5f);
    }
}

TEST_F(AudioEngineTest, StoppedEngineDeliversNothing) {
  connectSilently();
  engine->inputNode()->installTap(1024, [this](const kit::AudioBuffer& buffer) { seen.push_back(buffer); });
  ASSERT_FALSE(engine->start().has_value());
  engine->stop();
  EXPECT_FALSE(source->push(stereoTone(1024)));
  EXPECT_TRUE(seen.empty());
}

// An engine nobody listens to keeps no capture stream at the sound server, which would wake it and
// us for every fragment.
TEST_F(AudioEngineTest, CapturesOnlyWhileATapWatches) {
  connectSilently();
  const auto tap = [this](const kit::AudioBuffer& buffer) { seen.push_back(buffer); };
  // The start opens the input, so that it can answer; it is let go on the next turn.
  ASSERT_FALSE(engine->start().has_value());
  EXPECT_TRUE(source->isOpen());
  time.runPending();
  EXPECT_FALSE(source->isOpen());
  EXPECT_TRUE(engine->isRunning());
  EXPECT_FALSE(engine->isCapturing());

  engine->inputNode()->installTap(1024, tap);
  EXPECT_TRUE(source->isOpen());
  EXPECT_EQ(source->openCount(), 2);
  EXPECT_TRUE(source->push(stereoTone(1024)));
  EXPECT_EQ(seen.size(), 1u);

  // A tap replaced within one turn keeps the stream.
  engine->inputNode()->removeTap();
  engine->inputNode()->installTap(1024, tap);
  time.runPending();
  EXPECT_TRUE(source->isOpen());
  EXPECT_EQ(source->openCount(), 2);

  engine->inputNode()->removeTap();
  time.runPending();
  EXPECT_FALSE(source->isOpen());
  EXPECT_TRUE(engine->isRunning());

  // A tap further down the pulled graph listens too.
  auto silence = connectSilently();
  silence->installTap(1024, tap);
  EXPECT_TRUE(source->isOpen());
  EXPECT_EQ(source->openCount(), 3);

  // A stopped engine opens nothing for a tap.
  engine->stop();
  silence->removeTap();
  engine->inputNode()->installTap(1024, tap);
  time.runFor(20.0);
  EXPECT_FALSE(source->isOpen());
  EXPECT_EQ(source->openCount(), 3);
}

const kit::AudioError noServer{kit::AudioError::Code::noInputDevice, "no sound server"};

// A sound server that starts after the program: the failed start is answered, then tried again
// after 0.5, 1, 2, 4 and 8 s, never less often than every 8 s, until capture begins.
TEST_F(AudioEngineTest, AFailedStartIsTriedAgainWithAGrowingPause) {
  connectSilently();
  engine->inputNode()->installTap(1024, [this](const kit::AudioBuffer& buffer) { seen.push_back(buffer); });
  source->failOpening(noServer);
  ASSERT_TRUE(engine->start().has_value());
  static const struct {
    double wait;
    int opens;
  } steps[] = {
      {0.49, 1}, {0.02, 2},  // the first retry after half a second
      {0.98, 2}, {0.02, 3},  // then after 1 s
      {1.98, 3}, {0.02, 4},  // 2 s
      {3.98, 4}, {0.02, 5},  // 4 s
      {7.98, 5}, {0.02, 6},  // 8 s
      {7.98, 6}, {0.02, 7},  // and 8 s from then on
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.opens);
    EXPECT_EQ(opensAfter(step.wait), step.opens);
  }
  EXPECT_FALSE(engine->isRunning());

  source->acceptOpening();
  EXPECT_EQ(opensAfter(8.0), 8);
  EXPECT_TRUE(engine->isRunning());
  EXPECT_TRUE(source->push(stereoTone(1024)));
  EXPECT_EQ(seen.size(), 1u);
}

// The server quits or restarts: the engine opens its source again, half a second later and then
// with the growing pause while the server stays away.
TEST_F(AudioEngineTest, CaptureThatEndsIsOpenedAgain) {
  connectSilently();
  engine->inputNode()->installTap(1024, [this](const kit::AudioBuffer& buffer) { seen.push_back(buffer); });
  ASSERT_FALSE(engine->start().has_value());
  source->failOpening(noServer);
  source->end({kit::AudioError::Code::deviceUnavailable, "Connection terminated"});
  time.runPending();
  EXPECT_FALSE(engine->isRunning());
  EXPECT_EQ(opensAfter(0.5), 2);
  EXPECT_EQ(opensAfter(1.0), 3);

  source->acceptOpening();
  EXPECT_EQ(opensAfter(2.0), 4);
  EXPECT_TRUE(engine->isRunning());
  source->push(stereoTone(1024));
  EXPECT_EQ(seen.size(), 1u);

  // A later end starts again from the shortest pause.
  source->end({kit::AudioError::Code::deviceUnavailable, "Connection terminated"});
  EXPECT_EQ(opensAfter(0.5), 5);
  EXPECT_TRUE(engine->isRunning());
}

TEST_F(AudioEngineTest, StopEndsTheRetries) {
  connectSilently();
  source->failOpening(noServer);
  ASSERT_TRUE(engine->start().has_value());
  engine->stop();
  EXPECT_EQ(opensAfter(20.0), 1);

  source->acceptOpening();
  ASSERT_FALSE(engine->start().has_value());
  source->end({kit::AudioError::Code::deviceUnavailable, "Connection terminated"});
  engine->stop();
  EXPECT_EQ(opensAfter(20.0), 2);
  EXPECT_FALSE(engine->isRunning());
}

// The server went away while nobody listened: the next tap finds it gone, and the input is tried
// again as after a failed start. While nobody listens the retries end.
TEST_F(AudioEngineTest, AnInputThatCannotBeOpenedForATapIsTriedAgain) {
  connectSilently();
  ASSERT_FALSE(engine->start().has_value());
  time.runPending();
  source->failOpening(noServer);
  engine->inputNode()->installTap(1024, [this](const kit::AudioBuffer& buffer) { seen.push_back(buffer); });
  EXPECT_EQ(source->openCount(), 2);
  EXPECT_FALSE(engine->isRunning());
  EXPECT_EQ(opensAfter(0.5), 3);

  engine->inputNode()->removeTap();
  EXPECT_EQ(opensAfter(20.0), 3);

  source->acceptOpening();
  engine->inputNode()->installTap(1024, [this](const kit::AudioBuffer& buffer) { seen.push_back(buffer); });
  EXPECT_EQ(source->openCount(), 4);
  EXPECT_TRUE(engine->isRunning());
  EXPECT_TRUE(source->push(stereoTone(1024)));
  EXPECT_EQ(seen.size(), 1u);
}

TEST_F(AudioEngineTest, ADestroyedEngineTriesNothingMore) {
  source->failOpening(noServer);
  ASSERT_TRUE(engine->start().has_value());
  engine.reset();
  time.runFor(20.0);
}

// The source may hand over fragments as long as the tap's buffer, rather than wake more often.
TEST_F(AudioEngineTest, AsksTheSourceForFragmentsOfTheTapsLength) {
  connectSilently();
  ASSERT_FALSE(engine->start().has_value());
  engine->inputNode()->installTap(4096, [](const kit::AudioBuffer&) {});
  source->push(stereoTone(480));
  EXPECT_EQ(source->preferredFragmentFrames(), 4096u);
  engine->inputNode()->removeTap();
  engine->inputNode()->installTap(1024, [](const kit::AudioBuffer&) {});
  source->push(stereoTone(480));
  EXPECT_EQ(source->preferredFragmentFrames(), 1024u);
}

}  // namespace
