#pragma once

#include "kit/appkit/ViewController.h"

namespace zentrel {

// The content of the window over the Dock.
class DockBarViewController : public kit::ViewController {
 public:
  void viewWillDisappear() override;
};

class BottomViewController final : public DockBarViewController {};
class LeftViewController final : public DockBarViewController {};
class RightViewController final : public DockBarViewController {};

}  // namespace zentrel
