/*
 * Drives the shared main run loop on a manual clock, and the destructor restores a system clock.
 * runFor jumps from one due moment to the next; runUntil waits in real time for other threads'
 * work.
 */
#include "support/VirtualTime.h"

#include "kit/foundation/RunLoop.h"

namespace testsupport {

VirtualTime::VirtualTime() : clock(std::make_shared<ManualClock>(start)) {
  auto& loop = kit::RunLoop::main();
  loop.reset();
  loop.setClock(clock);
  loop.setWakeUpHandler([this] {
    {
      std::lock_guard lock(wakeUpMutex);
      workArrived = true;
    }
    wokenUp.notify_all();
  });
}

VirtualTime::~VirtualTime() {
  auto& loop = kit::RunLoop::main();
  loop.setWakeUpHandler(nullptr);
  loop.reset();
  loop.setClock(std::make_shared<kit::SystemClock>());
}

void VirtualTime::runFor(kit::TimeInterval seconds) {
  auto& loop = kit::RunLoop::main();
  const kit::TimeInterval end = clock->now() + seconds;
  loop.runDue();
  // Example: at time 0 with timers due at 2 and 5, runFor(3) runs the first with the clock at 2,
  // then sets 3; the timer at 5 stays queued.
  for (auto due = loop.nextDueTime(); due && *due <= end; due = loop.nextDueTime()) {
    if (*due > clock->now()) clock->set(*due);
    loop.runDue();
  }
  clock->set(end);
  loop.runDue();
}

void VirtualTime::runPending() { kit::RunLoop::main().runDue(); }

}  // namespace testsupport

namespace testsupport {

bool VirtualTime::runUntil(const std::function<bool()>& done, std::chrono::seconds patience) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  for (;;) {
    {
      std::lock_guard lock(wakeUpMutex);
      // The flag is cleared before the run, so work queued during the run sets it again and the
      // wait below returns at once.
      workArrived = false;
    }
    runPending();
    if (done()) return true;
    std::unique_lock lock(wakeUpMutex);
    if (!wokenUp.wait_until(lock, deadline, [this] { return workArrived; })) return false;
  }
}

}  // namespace testsupport
