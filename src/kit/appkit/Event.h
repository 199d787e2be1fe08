#pragma once

#include "kit/foundation/Geometry.h"

namespace kit {

enum class EventType { LeftMouseDown, LeftMouseUp, LeftMouseDragged, MouseEntered, MouseExited, ScrollWheel };

struct Event {
  EventType type = EventType::LeftMouseDown;
  // In the window's coordinates.
  Point locationInWindow;
  int clickCount = 1;
  double scrollingDeltaY = 0;
};

}  // namespace kit
