#include "kit/appkit/Popover.h"

#include <algorithm>

#include "kit/appkit/PopoverDelegate.h"
#include "kit/appkit/Screen.h"
#include "kit/appkit/View.h"

namespace kit {
namespace {

Rect rectInScreen(Rect rect, const View& view) {
  Rect result = rect;
  for (const View* ancestor = &view; ancestor; ancestor = ancestor->superview()) {
    result.origin.x += ancestor->frame().origin.x;
    result.origin.y += ancestor->frame().origin.y;
  }
  if (const Window* window = view.window()) {
    result.origin.x += window->frame().origin.x;
    result.origin.y += window->frame().origin.y;
  }
  return result;
}

double clampedOrigin(double wanted, double length, double lowest, double room) {
  return std::max(lowest, std::min(wanted, lowest + room - length));
}

}  // namespace

Popover::Popover() {
  panel.setBorderless(true);
  panel.setAuxiliary(true);
  panel.setLevel(statusWindowLevel);
  panel.setPopover(this);
}

Popover::~Popover() = default;

void Popover::setContentViewController(std::shared_ptr<ViewController> controller) {
  content = std::move(controller);
  if (content) panel.setFrame(Rect{panel.frame().origin, content->view()->frame().size}, false);
  panel.setContentViewController(content);
}

void Popover::showRelativeToRect(Rect rect, const View& view, RectEdge edge) {
  const auto screen = Screen::mainScreen();
  const Rect screenFrame = screen ? screen->frame() : Rect{};
  const Rect frame = popoverFrame(rectInScreen(rect, view), edge, panel.frame().size, screenFrame);
  if (detached) {
    detached = false;
    panel.setBorderless(true);
    panel.setAuxiliary(true);
    panel.setLevel(statusWindowLevel);
  }
  panel.setFrame(frame, true);
  panel.orderFrontRegardless();
}

void Popover::close() {
  if (!panel.isVisible()) return;
  panel.close();
  if (delegate) delegate->popoverDidClose(*this);
}

void Popover::userClickedOutside() {
  if (popoverBehavior == PopoverBehavior::Transient && !detached) close();
}

void Popover::userDraggedAway() {
  if (detached || !panel.isVisible()) return;
  if (!delegate || !delegate->popoverShouldDetach(*this)) return;
  detached = true;
  // An ordinary window from now on: titled, in the task bar, among the other windows.
  panel.setBorderless(false);
  panel.setAuxiliary(false);
  panel.setLevel(normalWindowLevel);
  delegate->popoverDidDetach(*this);
}

Rect popoverFrame(Rect anchor, RectEdge edge, Size size, Rect screen) {
  const double centreX = anchor.origin.x + anchor.size.width / 2;
  const double centreY = anchor.origin.y + anchor.size.height / 2;
  Point origin{centreX - size.width / 2, centreY - size.height / 2};
  switch (edge) {
    case RectEdge::MinY: origin.y = anchor.origin.y - size.height; break;
    case RectEdge::MaxY: origin.y = anchor.origin.y + anchor.size.height; break;
    case RectEdge::MinX: origin.x = anchor.origin.x - size.width; break;
    case RectEdge::MaxX: origin.x = anchor.origin.x + anchor.size.width; break;
  }
  if (screen.size.width > 0 && screen.size.height > 0) {
    origin.x = clampedOrigin(origin.x, size.width, screen.origin.x, screen.size.width);
    origin.y = clampedOrigin(origin.y, size.height, screen.origin.y, screen.size.height);
  }
  return Rect{origin, size};
}

}  // namespace kit
