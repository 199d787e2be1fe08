#pragma once

#include "kit/appkit/WindowController.h"

namespace zentrel {

// A window the user opens (settings, about, information): when it loads it brings the program
// forward, shows itself with the keyboard focus and stays above ordinary windows.
class FloatingWindowController : public kit::WindowController {
 public:
  void windowDidLoad() override;
};

}  // namespace zentrel
