/*
 * The popover owns its panel and sets it up as a borderless auxiliary window at status level.
 * Showing turns the anchor rectangle into screen coordinates, lets `popoverFrame` pick the side
 * and keep the frame on screen, and puts the panel in front. Detaching turns the panel into an
 * ordinary window; showing it again turns it back into an attached panel. `close` tells the
 * delegate only when the panel was visible.
 */
#include "kit/appkit/Popover.h"

#include <algorithm>

#include "kit/appkit/PopoverDelegate.h"
#include "kit/appkit/Screen.h"
#include "kit/appkit/View.h"

namespace kit {
namespace {

// Adds the frame origin of the view and of each superview, then the window's origin. For example,
// (5, 5) in a view at (10, 20) whose superview sits at the window's origin, in a window at (100,
// 200), becomes (115, 225).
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
  // The panel takes the size of the content view's frame and keeps its origin.
  if (content) panel.setFrame(Rect{panel.frame().origin, content->view()->frame().size}, false);
  panel.setContentViewController(content);
}

void Popover::showRelativeToRect(Rect rect, const View& view, RectEdge edge) {
  const auto screen = Screen::mainScreen();
  // With no screen the visible frame is empty, and `popoverFrame` then bounds nothing.
  const Rect visibleFrame = screen ? screen->visibleFrame() : Rect{};
  const Rect frame = popoverFrame(rectInScreen(rect, view), edge, panel.frame().size, visibleFrame);
  // Showing a detached popover attaches it again, restoring the settings the constructor made.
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
  // A hidden popover is not closed again, so the delegate hears one `popoverDidClose` per showing.
  if (!panel.isVisible()) return;
  panel.close();
  if (delegate) delegate->popoverDidClose(*this);
}

void Popover::userClickedOutside() {
  // A detached popover is a window of its own: outside clicks never close it.
  if (popoverBehavior == PopoverBehavior::Transient && !detached) close();
}

void Popover::userDraggedAway() {
  if (detached || !panel.isVisible()) return;
  // The drag detaches only when a delegate exists and agrees.
  if (!delegate || !delegate->popoverShouldDetach(*this)) return;
  detached = true;
  // An ordinary window from now on: titled, in the task bar, among the other windows.
  panel.setBorderless(false);
  panel.setAuxiliary(false);
  panel.setLevel(normalWindowLevel);
  delegate->popoverDidDetach(*this);
}

Rect popoverFrame(Rect anchor, RectEdge edge, Size size, Rect visibleFrame) {
  const bool vertical = edge == RectEdge::MinY || edge == RectEdge::MaxY;
  // An empty or zero-sized visible frame leaves both the choice of side and the clamping out.
  const bool bounded = visibleFrame.size.width > 0 && visibleFrame.size.height > 0;
  bool towardsMin = edge == RectEdge::MinX || edge == RectEdge::MinY;
  if (bounded) {
    const double length = vertical ? size.height : size.width;
    const double roomOnMinSide =
        vertical ? anchor.origin.y - visibleFrame.origin.y : anchor.origin.x - visibleFrame.origin.x;
    const double roomOnMaxSide = vertical ? rectGetMaxY(visibleFrame) - rectGetMaxY(anchor)
                                          : rectGetMaxX(visibleFrame) - rectGetMaxX(anchor);
    // Example: edge MaxY, anchor from y 100 to 120, popover height 300, visible frame from y 0 to
    // 400. The room above is 280 and below is 100; 280 is short of 300, but the other side has
    // less room, so the popover stays above.
    const double preferredRoom = towardsMin ? roomOnMinSide : roomOnMaxSide;
    const double oppositeRoom = towardsMin ? roomOnMaxSide : roomOnMinSide;
    // The edge is a preference: where the popover does not fit, the side with more room wins.
    if (preferredRoom < length && oppositeRoom > preferredRoom) towardsMin = !towardsMin;
  }

  // Centred across the edge: a 22-point-wide anchor and a 300-point popover give x = anchor x −
  // 139. Only the coordinate along the edge's axis is then moved beside the anchor.
  Point origin{anchor.origin.x + (anchor.size.width - size.width) / 2,
               anchor.origin.y + (anchor.size.height - size.height) / 2};
  if (vertical) origin.y = towardsMin ? anchor.origin.y - size.height : rectGetMaxY(anchor);
  else origin.x = towardsMin ? anchor.origin.x - size.width : rectGetMaxX(anchor);
  if (!bounded) return Rect{origin, size};

  // Inside the visible frame, off every panel's strip; one larger than that frame keeps its top
  // left corner on it, where a window's title and first controls are.
  origin.x = std::max(visibleFrame.origin.x, std::min(origin.x, rectGetMaxX(visibleFrame) - size.width));
  // In the example above, y = min(400 − 300, max(120, 0)) = 100. Taking the minimum last lets the
  // top edge win for a popover taller than the frame, as taking the maximum last lets the left
  // edge win for x.
  origin.y = std::min(rectGetMaxY(visibleFrame) - size.height, std::max(origin.y, visibleFrame.origin.y));
  return Rect{origin, size};
}

}  // namespace kit
