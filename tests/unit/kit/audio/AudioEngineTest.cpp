#include "kit/audio/AudioEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/audio/Fader.h"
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

}  // namespace
