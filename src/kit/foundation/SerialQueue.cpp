/*
 * Runs queued blocks one at a time on a worker thread that sleeps on a condition variable between
 * them.
 */
#include "kit/foundation/SerialQueue.h"

namespace kit {

SerialQueue::SerialQueue() : worker([this] { run(); }) {}

SerialQueue::~SerialQueue() {
  {
    const std::lock_guard guard(lock);
    stopping = true;
    blocks.clear();
  }
  queued.notify_one();
  worker.join();
}

void SerialQueue::async(std::function<void()> block) {
  {
    const std::lock_guard guard(lock);
    if (stopping) return;
    blocks.push_back(std::move(block));
  }
  queued.notify_one();
}

void SerialQueue::run() {
  for (;;) {
    std::function<void()> block;
    {
      std::unique_lock guard(lock);
      queued.wait(guard, [this] { return stopping || !blocks.empty(); });
      // Stopping is checked first, so no queued block starts once destruction has begun.
      if (stopping) return;
      block = std::move(blocks.front());
      blocks.pop_front();
    }
    // Runs outside the lock so that a block can queue more work.
    block();
  }
}

}  // namespace kit
