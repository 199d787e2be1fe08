#pragma once

#include "app/Global/Global.h"
#include "app/ViewControllers/SideViewController.h"

namespace zentrel {

// The bar over a Dock on the right edge: its window's right edge is the screen's.
class RightViewController final : public SideViewController {
 public:
  RightViewController()
      : SideViewController(Placement{"right", 1.5, &fourierBarHeight, &toneBarHeight, visibleScreenHeight,
                                     "View Controllers/RightViewController", 411}) {}
};

}  // namespace zentrel
