#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "kit/audio/AudioBuffer.h"
#include "kit/audio/AudioNode.h"
#include "kit/foundation/DispatchQueue.h"

namespace kit {

// What the three analysis taps share: `start` installs the tap on its node, replacing whatever
// tap is installed there; each buffer is analysed on the capture thread and only the result is
// handed to the queue. `stop` removes the node's tap, whichever it is, and from then on the tap
// delivers nothing, not even results already queued. A released tap delivers nothing either; its
// installation stays on the node, idle, until another tap replaces it or a tap stops.
class AnalysisTap {
 public:
  AnalysisTap(const AnalysisTap&) = delete;
  AnalysisTap& operator=(const AnalysisTap&) = delete;
  virtual ~AnalysisTap() = default;

  // Main thread.
  void start();
  void stop();

  std::size_t bufferSize() const { return frames; }

 protected:
  // Capture thread: analyses one buffer and answers the delivery to run on the queue.
  using Analysis = std::function<std::function<void()>(const AudioBuffer& buffer)>;

  AnalysisTap(std::shared_ptr<AudioNode> input, std::size_t bufferSize, DispatchQueue& queue, Analysis analysis);

 private:
  struct State {
    Analysis analysis;
    // The number of the current start, or 0 while stopped; deliveries of an earlier start are
    // dropped.
    std::atomic<std::uint64_t> activeStart{0};
  };

  std::shared_ptr<AudioNode> node;
  std::size_t frames;
  DispatchQueue& queue;
  std::shared_ptr<State> state;
  std::uint64_t starts = 0;
};

}  // namespace kit
