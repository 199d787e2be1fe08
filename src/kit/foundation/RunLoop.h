#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "kit/foundation/Clock.h"

namespace kit {

class Timer;

enum class RunLoopMode {
  Default,
  // Set by the host while the user drags a control; only common-mode timers fire then.
  EventTracking,
};

enum class TimerMode { Default, Common };

// The main thread's run loop: main-queue blocks and timers, fired in the order of their due
// times on the clock. The host drives it (runDue at each wake-up and at nextDueTime); tests drive
// it through the manual clock of tests/support. There is one main run loop per process.
class RunLoop {
 public:
  static RunLoop& main();

  Clock& clock() const { return *clockInUse; }
  void setClock(std::shared_ptr<Clock> clock);

  // Called from any thread whenever new work arrives, so that the host can wake its event loop.
  void setWakeUpHandler(std::function<void()> handler);

  // Thread-safe: run `block` on the main thread at `dueTime` (seconds on the clock), after
  // every block queued earlier for the same time.
  void enqueue(TimeInterval dueTime, std::function<void()> block);

  // Main thread only. The run loop keeps a valid timer alive until it is invalidated.
  void addTimer(std::shared_ptr<Timer> timer, TimerMode mode);

  RunLoopMode currentMode() const { return mode; }
  void setCurrentMode(RunLoopMode newMode) { mode = newMode; }

  // Main thread only: fires every block and timer due by now, including those that become due
  // while it runs.
  void runDue();
  // The earliest due time of pending work that may run in the current mode.
  std::optional<TimeInterval> nextDueTime();

  // Drops every pending block and timer (tests start each case from an empty loop).
  void reset();

 private:
  struct Block {
    TimeInterval dueTime;
    std::uint64_t sequence;
    std::function<void()> work;
  };
  struct ScheduledTimer {
    std::shared_ptr<Timer> timer;
    TimerMode mode;
  };

  RunLoop();
  void takeInbox();
  bool mayFire(const ScheduledTimer& scheduled) const;

  std::shared_ptr<Clock> clockInUse;
  RunLoopMode mode = RunLoopMode::Default;
  std::vector<Block> blocks;
  std::vector<ScheduledTimer> timers;

  std::mutex inboxMutex;
  std::vector<Block> inbox;
  std::uint64_t nextSequence = 0;
  std::function<void()> wakeUp;
};

bool isMainThread();

}  // namespace kit
