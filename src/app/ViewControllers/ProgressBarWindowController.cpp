/*
 * Once the progress bar window loads, records it as shown and makes the window non-opaque.
 */
#include "app/ViewControllers/ProgressBarWindowController.h"

#include "app/Global/Global.h"

namespace zentrel {

void ProgressBarWindowController::windowDidLoad() {
  kit::WindowController::windowDidLoad();
  progressBarWindowShown = true;
  if (auto bar = window()) bar->setOpaque(false);
}

}  // namespace zentrel
