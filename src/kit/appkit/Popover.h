#pragma once

#include <memory>

#include "kit/appkit/ViewController.h"
#include "kit/appkit/Window.h"
#include "kit/foundation/Geometry.h"

namespace kit {

class PopoverDelegate;

enum class PopoverBehavior {
  // The program alone decides when the popover closes.
  ApplicationDefined = 0,
  // A click outside the popover closes it.
  Transient = 1,
  // The popover stays open until the program or its own controls close it.
  Semitransient = 2,
};

// The edge of the anchor rectangle the popover opens at, in kit's coordinates (y grows upward).
enum class RectEdge { MinX = 0, MinY = 1, MaxX = 2, MaxY = 3 };

// A panel of content anchored to a view: shown beside a rectangle of that view, closed by the
// program or, when transient, by a click outside it, and turned by a drag into a window of its
// own (detached) when its delegate agrees. The content lives in a window the popover owns; the
// host shows it frameless while attached and as an ordinary window once detached.
// Main thread only.
class Popover {
 public:
  Popover();
  ~Popover();

  std::shared_ptr<ViewController> contentViewController() const { return content; }
  void setContentViewController(std::shared_ptr<ViewController> controller);

  // Weak: the delegate owns the popover.
  void setDelegate(PopoverDelegate* popoverDelegate) { delegate = popoverDelegate; }

  PopoverBehavior behavior() const { return popoverBehavior; }
  void setBehavior(PopoverBehavior behavior) { popoverBehavior = behavior; }
  bool animates() const { return animated; }
  void setAnimates(bool animates) { animated = animates; }

  bool isShown() const { return panel.isVisible(); }
  bool isDetached() const { return detached; }
  // Opens the popover at `edge` of `rect`, a rectangle in `view`'s coordinates; an open popover
  // moves there.
  void showRelativeToRect(Rect rect, const View& view, RectEdge edge);
  void close();

  // What the host reports of the user.
  void userClickedOutside();
  void userDraggedAway();

  Window& window() { return panel; }

 private:
  std::shared_ptr<ViewController> content;
  PopoverDelegate* delegate = nullptr;
  PopoverBehavior popoverBehavior = PopoverBehavior::ApplicationDefined;
  bool animated = true;
  bool detached = false;
  Window panel;
};

// Where a popover of `size` opens at `edge` of `anchor` (both in screen coordinates): beside that
// edge and centred on it; beside the opposite edge when it does not fit on its own side inside
// `visibleFrame` (the screen less its panels) and the opposite side has more room. Kept inside
// `visibleFrame`; an empty one bounds nothing.
Rect popoverFrame(Rect anchor, RectEdge edge, Size size, Rect visibleFrame);

}  // namespace kit
