#include "host/DisplayLink.h"

#include <QApplication>
#include <QWidget>

namespace zentrel::host {
namespace {

constexpr int framesPerSecond = 60;

}  // namespace

DisplayLink::DisplayLink() {
  frameTimer.setTimerType(Qt::PreciseTimer);
  frameTimer.setInterval(1000 / framesPerSecond);
  connect(&frameTimer, &QTimer::timeout, this, &DisplayLink::tick);
}

void DisplayLink::requestFrame(QWidget* window) {
  if (!pending.contains(window)) pending.append(window);
  start();
}

void DisplayLink::requestFrameForEveryWindow() {
  if (painting) return;
  everyWindowPending = true;
  start();
}

void DisplayLink::start() {
  if (!frameTimer.isActive()) frameTimer.start();
}

void DisplayLink::tick() {
  if (pending.isEmpty() && !everyWindowPending) {
    frameTimer.stop();
    return;
  }
  const auto windows = everyWindowPending ? QApplication::topLevelWidgets() : QWidgetList();
  for (QWidget* window : windows)
    if (window->isVisible()) window->update();
  for (const auto& window : std::as_const(pending))
    if (window && window->isVisible()) window->update();
  pending.clear();
  everyWindowPending = false;
}

}  // namespace zentrel::host
