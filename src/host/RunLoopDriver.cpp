#include "host/RunLoopDriver.h"

#include <QAbstractEventDispatcher>
#include <QThread>
#include <algorithm>
#include <climits>
#include <cmath>

#include "kit/foundation/RunLoop.h"

namespace zentrel::host {
namespace {

// QTimer takes whole milliseconds; work further away than this is simply looked at again then.
constexpr double longestWaitMilliseconds = INT_MAX / 2;

}  // namespace

RunLoopDriver::RunLoopDriver() {
  dueTimer.setSingleShot(true);
  dueTimer.setTimerType(Qt::PreciseTimer);
  connect(&dueTimer, &QTimer::timeout, this, &RunLoopDriver::drive);
  connect(QAbstractEventDispatcher::instance(thread()), &QAbstractEventDispatcher::aboutToBlock, this,
          &RunLoopDriver::arm);

  kit::RunLoop::main().setWakeUpHandler([this] {
    // Work queued on the main thread is found without a wake-up: by the drive in progress, or
    // by arm() before the event loop next sleeps. A queued call would only drive once more.
    if (QThread::currentThread() == thread()) return;
    if (wakeUpQueued.exchange(true)) return;
    QMetaObject::invokeMethod(this, &RunLoopDriver::drive, Qt::QueuedConnection);
  });
}

RunLoopDriver::~RunLoopDriver() { kit::RunLoop::main().setWakeUpHandler(nullptr); }

void RunLoopDriver::drive() {
  wakeUpQueued = false;
  kit::RunLoop::main().runDue();
  arm();
}

void RunLoopDriver::arm() {
  auto& loop = kit::RunLoop::main();
  const auto due = loop.nextDueTime();
  if (due == armedFor && (dueTimer.isActive() || !due)) return;
  armedFor = due;
  if (!due) {
    dueTimer.stop();
    return;
  }
  // Rounded up, so the timer never fires before the work is due and spins on nothing.
  const double wait = std::clamp(std::ceil((*due - loop.clock().now()) * 1000.0), 0.0, longestWaitMilliseconds);
  dueTimer.start(static_cast<int>(wait));
}

}  // namespace zentrel::host
