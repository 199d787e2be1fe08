#include "host/DisplayLink.h"

#include <QApplication>

#include "host/WindowWidget.h"

namespace zentrel::host {
namespace {

constexpr int framesPerSecond = 60;

}  // namespace

DisplayLink::DisplayLink() {
  frameTimer.setSingleShot(true);
  frameTimer.setTimerType(Qt::PreciseTimer);
  frameTimer.setInterval(1000 / framesPerSecond);
  connect(&frameTimer, &QTimer::timeout, this, &DisplayLink::tick);
}

void DisplayLink::requestFrame(WindowWidget* window) {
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
  const auto windows = everyWindowPending ? QApplication::topLevelWidgets() : QWidgetList();
  for (QWidget* window : windows)
    if (window->isVisible()) window->update();
  for (const auto& window : std::as_const(pending))
    if (window) window->paintScheduled();
  pending.clear();
  everyWindowPending = false;
}

}  // namespace zentrel::host
