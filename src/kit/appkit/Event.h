#pragma once

#include "kit/foundation/Geometry.h"

namespace kit {

enum class EventType { LeftMouseDown, LeftMouseUp, LeftMouseDragged, MouseEntered, MouseExited, ScrollWheel, KeyDown };

// Which kinds of event make a control send its action; the values are the platform's, so left
// mouse down and up together are 6.
enum class EventMask : unsigned { LeftMouseDown = 1u << 1, LeftMouseUp = 1u << 2 };

constexpr EventMask operator|(EventMask first, EventMask second) {
  return static_cast<EventMask>(static_cast<unsigned>(first) | static_cast<unsigned>(second));
}
constexpr bool maskContains(EventMask mask, EventMask kind) {
  return (static_cast<unsigned>(mask) & static_cast<unsigned>(kind)) != 0;
}

struct Event {
  EventType type = EventType::LeftMouseDown;
  // In the window's coordinates.
  Point locationInWindow;
  int clickCount = 1;
  double scrollingDeltaY = 0;
};

}  // namespace kit
