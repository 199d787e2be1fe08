#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace kit {

// A thread of its own that runs blocks one at a time, in the order queued. `async` is safe from any
// thread. Destroying the queue drops the blocks not yet started and waits for the running one,
// which should watch `isStopping` and end early.
class SerialQueue {
 public:
  SerialQueue();
  ~SerialQueue();
  SerialQueue(const SerialQueue&) = delete;
  SerialQueue& operator=(const SerialQueue&) = delete;

  void async(std::function<void()> block);
  bool isStopping() const { return stopping; }

 private:
  void run();

  std::mutex lock;
  std::condition_variable queued;
  std::deque<std::function<void()>> blocks;
  std::atomic<bool> stopping = false;
  std::thread worker;  // last: started once everything it uses exists
};

}  // namespace kit
