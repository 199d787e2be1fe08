#include <cmath>
#include <limits>

#include "app/Global/Global.h"
#include "kit/appkit/Application.h"
#include "kit/appkit/Screen.h"

namespace zentrel {
namespace {

// Callers expect whole points; a size that is no finite number counts as 0 and one beyond the
// integer range is clamped, so a broken screen report reads as "no Dock" rather than a crash.
std::int64_t wholePoints(double value) {
  if (!std::isfinite(value)) return 0;
  constexpr double limit = 9.2e18;
  if (value >= limit) return std::numeric_limits<std::int64_t>::max();
  if (value <= -limit) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(value);
}

// Thinner than this, the Dock is hidden.
constexpr std::int64_t minimumShownDockThickness = 6;
// Windows over the Dock leave this much of it uncovered.
constexpr std::int64_t dockWindowInset = 2;

}  // namespace

std::int64_t screenWidth() {
  const auto screen = kit::Screen::mainScreen();
  return screen ? wholePoints(kit::rectGetWidth(screen->frame())) : 0;
}

std::int64_t screenHeight() {
  const auto screen = kit::Screen::mainScreen();
  return screen ? wholePoints(kit::rectGetHeight(screen->frame())) : 0;
}

std::int64_t mainMenuBarHeight() {
  const auto menu = kit::Application::shared().mainMenu();
  return menu ? wholePoints(menu->menuBarHeight()) : 0;
}

std::int64_t visibleFrameDimension(const RectMeasure& measure) {
  const auto screen = kit::Screen::mainScreen();
  return screen ? wholePoints(measure(screen->visibleFrame())) : 0;
}

std::int64_t visibleScreenWidth() { return visibleFrameDimension(kit::rectGetWidth); }

std::int64_t visibleScreenHeight() { return visibleFrameDimension(kit::rectGetHeight); }

std::string dockPosition() {
  if (screenWidth() == visibleScreenWidth()) return "bottom";
  const auto screen = kit::Screen::mainScreen();
  const double minX = screen ? kit::rectGetMinX(screen->visibleFrame()) : 0.0;
  return minX > 0.0 ? "left" : "right";
}

bool isDockHidden() {
  const std::int64_t thickness = dockPosition() == "bottom"
                                     ? (screenHeight() - mainMenuBarHeight()) - visibleScreenHeight()
                                     : screenWidth() - visibleScreenWidth();
  return thickness < minimumShownDockThickness;
}

kit::Rect dockBarWindowFrame(const std::string& edge) {
  if (edge == "left" || edge == "right") {
    const auto width = static_cast<double>(screenWidth() - visibleScreenWidth() - dockWindowInset);
    const double x = edge == "left" ? 0.0 : static_cast<double>(screenWidth()) - width;
    return kit::makeRect(x, 0, width, static_cast<double>(visibleScreenHeight()));
  }
  const auto height = static_cast<double>(screenHeight() - mainMenuBarHeight() - visibleScreenHeight() - dockWindowInset);
  return kit::makeRect(0, 0, static_cast<double>(screenWidth()), height);
}

}  // namespace zentrel
