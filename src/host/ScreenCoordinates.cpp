/*
 * Converts rects between Qt's top-left, downward coordinates and kit's bottom-left, upward ones.
 * The main screen's left edge is kit's x origin, and its bottom edge is kit's y origin.
 */
#include "host/ScreenCoordinates.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace zentrel::host {

kit::Rect kitRectFromQt(const QRect& rect, const QRect& mainScreen) {
  const int mainBottom = mainScreen.y() + mainScreen.height();
  // Example: main screen at 0,0, 1920×1080. A Qt rect at y 100 with height 50 ends at 150, so its
  // kit y is 1080 − 150 = 930.
  return kit::makeRect(rect.x() - mainScreen.x(), mainBottom - (rect.y() + rect.height()), rect.width(),
                       rect.height());
}

QRect qtRectFromKit(const kit::Rect& rect, const QRect& mainScreen) {
  // Edges are rounded, not the origin and size apart, so adjacent windows stay adjacent.
  const double left = std::round(kit::rectGetMinX(rect));
  const double right = std::round(kit::rectGetMaxX(rect));
  const double bottom = std::round(kit::rectGetMinY(rect));
  const double top = std::round(kit::rectGetMaxY(rect));
  const int mainBottom = mainScreen.y() + mainScreen.height();
  // Qt's top is the main screen's bottom minus kit's top edge. The size comes from the rounded
  // edges.
  return QRect(mainScreen.x() + static_cast<int>(left), mainBottom - static_cast<int>(top),
               static_cast<int>(right - left), static_cast<int>(top - bottom));
}

QRect mainScreenGeometry() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry() : QRect();
}

}  // namespace zentrel::host
