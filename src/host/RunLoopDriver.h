#pragma once

#include <QObject>
#include <QTimer>
#include <atomic>
#include <optional>

#include "kit/foundation/Clock.h"

namespace zentrel::host {

// Lets Qt's event loop drive kit's main run loop. A single-shot timer waits for the earliest due
// work; it is armed again whenever the event loop is about to sleep, so work that kit scheduled
// from a Qt event (a click, a screen change) is never missed. Other threads wake the loop through
// a queued call; the main thread never needs to. Nothing runs while nothing is due: an idle
// program sleeps in the event loop.
class RunLoopDriver final : public QObject {
  Q_OBJECT

 public:
  RunLoopDriver();
  ~RunLoopDriver() override;

 private:
  void drive();
  void arm();

  QTimer dueTimer;
  std::optional<kit::TimeInterval> armedFor;
  // Coalesces wake-ups: at most one queued call is waiting at any time. Any thread.
  std::atomic<bool> wakeUpQueued = false;
};

}  // namespace zentrel::host
