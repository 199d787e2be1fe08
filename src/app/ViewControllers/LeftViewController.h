#pragma once

#include "app/Global/Global.h"
#include "app/ViewControllers/SideViewController.h"

namespace zentrel {

// The bar over a Dock on the left edge: its window lies against the screen's left edge.
class LeftViewController final : public SideViewController {
 public:
  LeftViewController()
      : SideViewController(Placement{"left", 1.5, &fourierBarHeight, &toneBarHeight, visibleScreenHeight,
                                     "View Controllers/LeftViewController", 411}) {}
};

}  // namespace zentrel
