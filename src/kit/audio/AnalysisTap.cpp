/*
 * Installs a block on the node that analyses each buffer on the capture thread and queues the
 * result. Each start gets a number, and a delivery is dropped both before analysis and on the
 * queue unless its start is still the active one.
 */
#include "kit/audio/AnalysisTap.h"

#include <stdexcept>
#include <utility>

namespace kit {

AnalysisTap::AnalysisTap(std::shared_ptr<AudioNode> input, std::size_t bufferSize, DispatchQueue& callbackQueue,
                         Analysis analysis)
    : node(std::move(input)), frames(bufferSize), queue(callbackQueue), state(std::make_shared<State>()) {
  if (!node) throw std::invalid_argument("AnalysisTap: no node to tap");
  state->analysis = std::move(analysis);
}

void AnalysisTap::start() {
  // Start numbers count from 1 because 0 means stopped; a second start makes the first start's
  // queued deliveries stale.
  const std::uint64_t thisStart = ++starts;
  state->activeStart = thisStart;
  node->removeTap();
  // The block holds the state weakly: a released tap's installation only idles.
  node->installTap(frames, [weakState = std::weak_ptr<State>(state), &queue = queue,
                            thisStart](const AudioBuffer& buffer) {
    const auto tapState = weakState.lock();
    if (!tapState || tapState->activeStart != thisStart) return;
    queue.async([weakState, thisStart, delivery = tapState->analysis(buffer)] {
      const auto current = weakState.lock();
      if (current && current->activeStart == thisStart) delivery();
    });
  });
}

void AnalysisTap::stop() {
  state->activeStart = 0;
  node->removeTap();
}

}  // namespace kit
