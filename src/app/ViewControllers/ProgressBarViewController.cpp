#include "app/ViewControllers/ProgressBarViewController.h"

#include "app/Global/Global.h"

namespace zentrel {

void ProgressBarViewController::viewWillDisappear() {
  kit::ViewController::viewWillDisappear();
  progressBarWindowShown = false;
}

}  // namespace zentrel
