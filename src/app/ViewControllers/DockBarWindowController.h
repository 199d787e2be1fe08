#pragma once

#include "kit/appkit/WindowController.h"

namespace zentrel {

// The window over the Dock, the same on every edge: it marks itself open and lets the desktop
// show through everywhere the bar draws nothing.
class DockBarWindowController : public kit::WindowController {
 public:
  void windowDidLoad() override;
};

}  // namespace zentrel
