/*
 * Holds main-thread blocks and timers and runs whichever is due earliest on the clock. Other
 * threads append blocks to a locked inbox, which the main thread moves into its own list at each
 * pass; timers are touched only on the main thread. runDue picks and runs one item at a time until
 * nothing is due, so work added meanwhile runs in the same call.
 */
#include "kit/foundation/RunLoop.h"

#include <algorithm>
#include <thread>

#include "kit/foundation/Timer.h"

namespace kit {
namespace {

// Initialised during static initialisation, which runs on the main thread.
const std::thread::id mainThreadId = std::this_thread::get_id();

}  // namespace

bool isMainThread() { return std::this_thread::get_id() == mainThreadId; }

RunLoop& RunLoop::main() {
  static RunLoop loop;
  return loop;
}

RunLoop::RunLoop() : clockInUse(std::make_shared<SystemClock>()) {}

void RunLoop::setClock(std::shared_ptr<Clock> clock) { clockInUse = std::move(clock); }

void RunLoop::setWakeUpHandler(std::function<void()> handler) {
  std::lock_guard lock(inboxMutex);
  wakeUp = std::move(handler);
}

void RunLoop::enqueue(TimeInterval dueTime, std::function<void()> block) {
  std::function<void()> wake;
  {
    std::lock_guard lock(inboxMutex);
    // The sequence number breaks ties between blocks with the same due time, keeping queue order.
    inbox.push_back(Block{dueTime, nextSequence++, std::move(block)});
    wake = wakeUp;
  }
  // The handler is called after the lock is released, so it may call back into the run loop
  // without blocking on inboxMutex.
  if (wake) wake();
}

void RunLoop::addTimer(std::shared_ptr<Timer> timer, TimerMode timerMode) {
  if (!timer || !timer->isValid()) return;
  timers.push_back(ScheduledTimer{std::move(timer), timerMode});
}

void RunLoop::takeInbox() {
  std::vector<Block> arrived;
  {
    std::lock_guard lock(inboxMutex);
    // Swapping holds the lock only briefly; blocks itself is used by the main thread alone.
    arrived.swap(inbox);
  }
  for (auto& block : arrived) blocks.push_back(std::move(block));
}

bool RunLoop::mayFire(const ScheduledTimer& scheduled) const {
  // Common-mode timers fire in any mode; default-mode timers fire only while the loop is in
  // Default mode.
  return scheduled.timer->isValid() && (scheduled.mode == TimerMode::Common || mode == RunLoopMode::Default);
}

std::optional<TimeInterval> RunLoop::nextDueTime() {
  takeInbox();
  std::optional<TimeInterval> earliest;
  auto consider = [&](TimeInterval due) {
    if (!earliest || due < *earliest) earliest = due;
  };
  for (const auto& block : blocks) consider(block.dueTime);
  for (const auto& scheduled : timers)
    if (mayFire(scheduled)) consider(scheduled.timer->fireDate());
  return earliest;
}

void RunLoop::runDue() {
  for (;;) {
    // Timers invalidated by earlier work, including one-shot timers that just fired, are dropped
    // first.
    std::erase_if(timers, [](const ScheduledTimer& scheduled) { return !scheduled.timer->isValid(); });
    takeInbox();
    const TimeInterval now = clock().now();

    auto block = std::min_element(blocks.begin(), blocks.end(), [](const Block& a, const Block& b) {
      return a.dueTime != b.dueTime ? a.dueTime < b.dueTime : a.sequence < b.sequence;
    });
    const bool blockDue = block != blocks.end() && block->dueTime <= now;

    std::shared_ptr<Timer> timer;
    for (const auto& scheduled : timers)
      if (mayFire(scheduled) && scheduled.timer->fireDate() <= now &&
          (!timer || scheduled.timer->fireDate() < timer->fireDate()))
        timer = scheduled.timer;

    // On equal times, a block runs before a timer.
    if (blockDue && (!timer || block->dueTime <= timer->fireDate())) {
      auto work = std::move(block->work);
      blocks.erase(block);
      work();
    } else if (timer) {
      timer->fireOnSchedule(now);
    } else {
      return;
    }
  }
}

void RunLoop::reset() {
  {
    std::lock_guard lock(inboxMutex);
    inbox.clear();
  }
  blocks.clear();
  timers.clear();
  mode = RunLoopMode::Default;
}

}  // namespace kit
