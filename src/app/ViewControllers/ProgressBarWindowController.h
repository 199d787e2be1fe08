#pragma once

#include "kit/appkit/WindowController.h"

namespace zentrel {

// The thin window that runs along the top of a bottom Dock.
class ProgressBarWindowController final : public kit::WindowController {
 public:
  void windowDidLoad() override;
};

}  // namespace zentrel
