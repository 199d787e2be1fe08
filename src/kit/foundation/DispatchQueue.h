#pragma once

#include <functional>

#include "kit/foundation/Clock.h"

namespace kit {

// The main queue: blocks run on the main thread through the main run loop, in the order queued.
// `async` and `asyncAfter` are safe from any thread.
class DispatchQueue {
 public:
  static DispatchQueue& main();

  void async(std::function<void()> block);
  void asyncAfter(TimeInterval delay, std::function<void()> block);

 private:
  DispatchQueue() = default;
};

}  // namespace kit
