#include "host/DisplayLink.h"

#include <QAbstractEventDispatcher>
#include <algorithm>

#include "host/WindowWidget.h"

namespace zentrel::host {
namespace {

constexpr int framesPerSecond = 60;
constexpr qint64 frameMilliseconds = 1000 / framesPerSecond;

}  // namespace

DisplayLink::DisplayLink() {
  frameTimer.setSingleShot(true);
  frameTimer.setTimerType(Qt::PreciseTimer);
  connect(&frameTimer, &QTimer::timeout, this, &DisplayLink::tick);
  connect(QAbstractEventDispatcher::instance(thread()), &QAbstractEventDispatcher::aboutToBlock, this,
          &DisplayLink::paintIfDue);
  sinceLastFrame.start();
}

void DisplayLink::requestFrame(WindowWidget* window) {
  if (!pending.contains(window)) pending.append(window);
  start();
}

// A frame due now waits only for the event loop to finish what it is doing; one due later waits
// for the timer.
void DisplayLink::start() {
  if (frameTimer.isActive()) return;
  const qint64 wait = frameMilliseconds - sinceLastFrame.elapsed();
  if (wait > 0) frameTimer.start(static_cast<int>(wait));
}

void DisplayLink::paintIfDue() {
  if (pending.isEmpty() || frameTimer.isActive()) return;
  tick();
}

void DisplayLink::tick() {
  sinceLastFrame.restart();
  // What a paint asks for outside its own region goes to the next frame.
  const auto windows = std::exchange(pending, {});
  for (const auto& window : windows)
    if (window) window->paintScheduled();
}

}  // namespace zentrel::host
