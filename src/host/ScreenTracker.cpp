/*
 * Reads each screen's geometry and work area from Qt, primary first, and hands them to kit as
 * kit::Screen objects. This happens whenever a screen is added or removed, becomes primary, or
 * changes either rectangle. Each refresh takes a new snapshot and compares it with the last one,
 * so several Qt signals for one change publish and notify only once. Publishing converts every
 * rect against the primary screen's geometry, then sets the main menu's bar height.
 */
#include "host/ScreenTracker.h"

#include <QGuiApplication>
#include <QScreen>
#include <memory>

#include "host/ScreenCoordinates.h"
#include "kit/appkit/Application.h"
#include "kit/appkit/Screen.h"
#include "kit/foundation/NotificationCenter.h"

namespace zentrel::host {

ScreenTracker::ScreenTracker() : current(takeSnapshot()) {
  // The first publication posts no notification.
  publish();
  for (QScreen* screen : QGuiApplication::screens()) watch(screen);
  connect(qGuiApp, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
    // A new screen is watched before the refresh, so its later changes are followed too.
    watch(screen);
    refresh();
  });
  connect(qGuiApp, &QGuiApplication::screenRemoved, this, &ScreenTracker::refresh);
  connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, &ScreenTracker::refresh);
}

ScreenTracker::Snapshot ScreenTracker::takeSnapshot() {
  Snapshot snapshot;
  QScreen* primary = QGuiApplication::primaryScreen();
  // The front entry is what publish() measures from, and the screen it takes the menu bar height
  // from.
  if (primary) snapshot.screens.emplace_back(primary->geometry(), primary->availableGeometry());
  for (QScreen* screen : QGuiApplication::screens())
    if (screen != primary) snapshot.screens.emplace_back(screen->geometry(), screen->availableGeometry());
  return snapshot;
}

void ScreenTracker::watch(QScreen* screen) {
  connect(screen, &QScreen::geometryChanged, this, &ScreenTracker::refresh);
  connect(screen, &QScreen::availableGeometryChanged, this, &ScreenTracker::refresh);
}

void ScreenTracker::refresh() {
  Snapshot latest = takeSnapshot();
  if (latest == current) return;
  current = std::move(latest);
  publish();
  kit::NotificationCenter::defaultCenter().postNotificationName(kit::applicationDidChangeScreenParametersNotification);
}

void ScreenTracker::publish() {
  std::vector<std::shared_ptr<kit::Screen>> screens;
  const QRect main = current.screens.empty() ? QRect() : current.screens.front().first;
  for (const auto& [geometry, workArea] : current.screens)
    screens.push_back(std::make_shared<kit::Screen>(kitRectFromQt(geometry, main), kitRectFromQt(workArea, main)));
  kit::Screen::setScreens(std::move(screens));

  // The work area's top inset is where a menu bar would be.
  const double menuBarHeight =
      current.screens.empty() ? 0 : current.screens.front().second.top() - current.screens.front().first.top();
  // Without a main menu the height is not passed on.
  if (auto menu = kit::Application::shared().mainMenu()) menu->setMenuBarHeight(menuBarHeight);
}

}  // namespace zentrel::host
