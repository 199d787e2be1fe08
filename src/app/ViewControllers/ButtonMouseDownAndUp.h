#pragma once

#include "kit/appkit/Button.h"

namespace zentrel {

// A button that sends its action twice per click, once when pressed and once when released; the
// action tells the two apart by the application's current event.
class ButtonMouseDownAndUp final : public kit::Button {
 public:
  explicit ButtonMouseDownAndUp(kit::Rect frame = {});
};

}  // namespace zentrel
