#pragma once

#include "kit/appkit/WindowController.h"

namespace zentrel {

class SettingsWindowController final : public kit::WindowController {
 public:
  void windowDidLoad() override;
};

}  // namespace zentrel
