/*
 * Hands each block to the main run loop with a due time read from that loop's clock: now for
 * async, now plus the delay for asyncAfter.
 */
#include "kit/foundation/DispatchQueue.h"

#include "kit/foundation/RunLoop.h"

namespace kit {

DispatchQueue& DispatchQueue::main() {
  static DispatchQueue queue;
  return queue;
}

void DispatchQueue::async(std::function<void()> block) {
  auto& loop = RunLoop::main();
  loop.enqueue(loop.clock().now(), std::move(block));
}

void DispatchQueue::asyncAfter(TimeInterval delay, std::function<void()> block) {
  auto& loop = RunLoop::main();
  loop.enqueue(loop.clock().now() + delay, std::move(block));
}

}  // namespace kit
