#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "kit/audio/AmplitudeTap.h"
#include "kit/audio/AudioCaptureSource.h"
#include "kit/audio/AudioEngine.h"
#include "kit/audio/FFTTap.h"
#include "kit/audio/Fader.h"
#include "kit/audio/PitchTap.h"
#include "kit/foundation/DispatchQueue.h"
#include "support/VirtualTime.h"
#include "support/audio/Signals.h"

namespace {

// Captures on a thread of its own, as the sound server's client does: a fixed number of buffers,
// pushed as fast as the engine takes them. close() waits for the thread.
class ThreadedCaptureSource final : public kit::AudioCaptureSource {
 public:
  explicit ThreadedCaptureSource(int bufferCount) : count(bufferCount) {}
  ~ThreadedCaptureSource() override { close(); }

  kit::AudioFormat format() const override { return {48000.0, 2}; }
  std::optional<kit::AudioError> open(Handler handler, EndHandler) override {
    thread = std::thread([this, handler = std::move(handler)] {
      const auto buffer = testsupport::bufferOf(48000.0, {testsupport::sine(220.0, 0.5, 48000.0, 1000),
                                                          testsupport::sine(330.0, 0.5, 48000.0, 1000)});
      for (int i = 0; i < count && !closing; ++i) {
        auto lent = buffer;
        handler(lent);
      }
    });
    return std::nullopt;
  }
  void close() override {
    closing = true;
    if (thread.joinable()) thread.join();
  }
  // Waits until every buffer has been pushed.
  void finish() {
    if (thread.joinable()) thread.join();
  }

 private:
  int count;
  std::atomic<bool> closing{false};
  std::thread thread;
};

// Taps are started, replaced, released and stopped on the main thread while the capture thread
// renders; run under the thread sanitizer this shows the hand-over is race-free, and in any build
// that a stopped tap delivers nothing.
TEST(CaptureThread, TapsChangeHandsWhileBuffersArrive) {
  testsupport::VirtualTime time;
  auto capture = std::make_unique<ThreadedCaptureSource>(400);
  auto* source = capture.get();
  kit::AudioEngine engine(std::move(capture));
  auto mic = engine.inputNode();
  engine.setOutput(std::make_shared<kit::Fader>(mic, 0.0f));

  std::atomic<int> deliveries{0};
  auto amplitude = std::make_unique<kit::AmplitudeTap>(mic, 1024, kit::DispatchQueue::main(),
                                                       [&](float) { ++deliveries; });
  amplitude->start();
  ASSERT_FALSE(engine.start().has_value());
  for (int round = 0; round < 50; ++round) {
    kit::FFTTap fourier(mic, 4096, kit::DispatchQueue::main(), [&](const std::vector<float>&) { ++deliveries; });
    fourier.start();
    amplitude = std::make_unique<kit::AmplitudeTap>(mic, 1024, kit::DispatchQueue::main(),
                                                    [&](float) { ++deliveries; });
    amplitude->start();
    kit::PitchTap tone(mic, 4096, [&](const std::vector<float>&, const std::vector<float>&) { ++deliveries; });
    tone.start();
  }
  amplitude->stop();
  source->finish();
  time.runPending();
  EXPECT_EQ(deliveries, 0);
  engine.stop();
}

}  // namespace
