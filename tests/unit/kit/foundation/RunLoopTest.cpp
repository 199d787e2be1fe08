/*
 * Checks the main run loop under virtual time. Blocks sent to the main DispatchQueue and Timers
 * share one order by due time. Repeating timers keep their phase and skip missed fires.
 * Default-mode timers wait while the loop tracks events. Work sent from other threads runs later
 * on the main thread, in the order it was sent.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "kit/foundation/DispatchQueue.h"
#include "kit/foundation/RunLoop.h"
#include "kit/foundation/Timer.h"
#include "support/VirtualTime.h"

namespace {

using kit::DispatchQueue;
using kit::Timer;

TEST(RunLoop, BlocksAndTimersRunInDueOrder) {
  testsupport::VirtualTime time;
  std::vector<std::string> order;
  DispatchQueue::main().asyncAfter(1.1, [&] { order.push_back("block at 1.1"); });
  auto timer = Timer::scheduledTimerWithTimeInterval(0.5, true, [&](Timer&) { order.push_back("tick"); });
  DispatchQueue::main().async([&] { order.push_back("block now"); });

  time.runFor(1.2);

  // The immediate block runs first and the 0.5 s timer fires at 0.5 and 1.0. The block due at 1.1
  // follows, and the run stops at 1.2, before the tick at 1.5.
  EXPECT_EQ(order, (std::vector<std::string>{"block now", "tick", "tick", "block at 1.1"}));
}

TEST(RunLoop, InvalidatedTimerStopsAndIsReleased) {
  testsupport::VirtualTime time;
  int ticks = 0;
  std::weak_ptr<Timer> weak;
  {
    auto timer = Timer::scheduledTimerWithTimeInterval(1.0, true, [&](Timer& self) {
      if (++ticks == 3) self.invalidate();
    });
    weak = timer;
  }
  time.runFor(10);
  EXPECT_EQ(ticks, 3);
  // The local shared_ptr is gone after the braces, so once the timer is invalidated the run loop
  // must drop its own reference too. Without the invalidate, the 10 s run would give ten ticks.
  EXPECT_TRUE(weak.expired());
}

TEST(RunLoop, RepeatingTimerSkipsMissedFires) {
  testsupport::VirtualTime time;
  int ticks = 0;
  auto timer = Timer::scheduledTimerWithTimeInterval(1.0, true, [&](Timer&) { ++ticks; });
  // A long stall: the loop does not run for 5.5 s, then fires once and keeps the old phase.
  time.runPending();
  kit::RunLoop::main().setClock(std::make_shared<testsupport::ManualClock>(time.now() + 5.5));
  kit::RunLoop::main().runDue();
  EXPECT_EQ(ticks, 1);
  // The fires due from 1 s to 5 s collapse into one call. The next fire is at start + 6, on the
  // old 1 s grid, not 1 s after start + 5.5.
  EXPECT_DOUBLE_EQ(timer->fireDate(), testsupport::VirtualTime::start + 6.0);
  timer->invalidate();
}

TEST(RunLoop, DefaultModeTimersWaitWhileTracking) {
  testsupport::VirtualTime time;
  int defaultTicks = 0;
  int commonTicks = 0;
  auto defaultTimer = Timer::scheduledTimerWithTimeInterval(1.0, true, [&](Timer&) { ++defaultTicks; });
  auto commonTimer = Timer::timerWithTimeInterval(1.0, true, [&](Timer&) { ++commonTicks; });
  kit::RunLoop::main().addTimer(commonTimer, kit::TimerMode::Common);

  kit::RunLoop::main().setCurrentMode(kit::RunLoopMode::EventTracking);
  time.runFor(3.5);
  EXPECT_EQ(defaultTicks, 0);
  // The timer added in the common mode fires at 1, 2 and 3 s, while the default-mode timer waits.
  EXPECT_EQ(commonTicks, 3);
}

TEST(RunLoop, BlocksFromOtherThreadsRunOnTheMainThreadInOrder) {
  testsupport::VirtualTime time;
  std::vector<int> seen;
  std::thread worker([&] {
    for (int i = 0; i < 100; ++i) DispatchQueue::main().async([&seen, i] { seen.push_back(i); });
  });
  worker.join();
  time.runPending();
  ASSERT_EQ(seen.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(seen[i], i);
}

TEST(RunLoop, WakeUpHandlerHearsWorkFromAnyThread) {
  testsupport::VirtualTime time;
  std::atomic<int> wakeUps = 0;
  kit::RunLoop::main().setWakeUpHandler([&] { ++wakeUps; });
  std::thread([&] { DispatchQueue::main().async([] {}); }).join();
  kit::RunLoop::main().setWakeUpHandler(nullptr);
  EXPECT_EQ(wakeUps, 1);
}

}  // namespace
