#include "host/DisplayLink.h"

#include <QAbstractEventDispatcher>
#include <cmath>

#include "host/WindowWidget.h"
#include "kit/foundation/RunLoop.h"

namespace zentrel::host {
namespace {

constexpr kit::TimeInterval frameInterval = 1.0 / 60;
// How long an animation step waits for another window's frame while that window paints at least
// this often; the visualizer draws about every 85 ms with its larger analyses.
constexpr kit::TimeInterval rideWait = 0.1;

kit::TimeInterval now() { return kit::RunLoop::main().clock().now(); }

}  // namespace

DisplayLink::DisplayLink() : schedule(frameInterval, rideWait) {
  frameTimer.setSingleShot(true);
  frameTimer.setTimerType(Qt::PreciseTimer);
  connect(&frameTimer, &QTimer::timeout, this, &DisplayLink::paintIfDue);
  connect(QAbstractEventDispatcher::instance(thread()), &QAbstractEventDispatcher::aboutToBlock, this,
          &DisplayLink::paintIfDue);
}

void DisplayLink::requestFrame(WindowWidget* window) {
  schedule.requestFrame(window);
  arm();
}

void DisplayLink::requestStep(WindowWidget* window, kit::TimeInterval due, kit::TimeInterval deadline) {
  schedule.requestStep(window, due, deadline);
  arm();
}

void DisplayLink::cancelStep(WindowWidget* window) {
  schedule.cancelStep(window);
  arm();
}

// A frame due now waits only for the event loop to finish what it is doing; one due later waits
// for the timer.
void DisplayLink::arm() {
  const auto next = schedule.nextFrame();
  const auto wait = next ? static_cast<int>(std::ceil((*next - now()) * 1000)) : 0;
  if (wait <= 0) {
    frameTimer.stop();
    return;
  }
  if (!frameTimer.isActive() || frameTimer.remainingTime() != wait) frameTimer.start(wait);
}

void DisplayLink::paintIfDue() {
  const kit::TimeInterval time = now();
  if (schedule.frameDueAt(time)) {
    // What a paint asks for outside its own region goes to the next frame.
    const auto frame = schedule.takeFrame(time);
    for (const auto& window : frame.steps)
      if (window) window->scheduleAnimationStep(time);
    for (const auto& window : frame.windows)
      if (window) window->paintScheduled(time);
  }
  arm();
}

}  // namespace zentrel::host
