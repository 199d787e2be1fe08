#include "app/ViewControllers/DockBarViewController.h"

#include "app/Global/Global.h"

namespace zentrel {

void DockBarViewController::viewWillDisappear() {
  kit::ViewController::viewWillDisappear();
  dockWindowShown = false;
}

}  // namespace zentrel
