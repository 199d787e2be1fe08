/*
 * Loads the Dock-bar window, sets the shared dockWindowShown flag, and makes the window non-opaque
 * while still taking mouse events.
 */
#include "app/ViewControllers/DockBarWindowController.h"

#include "app/Global/Global.h"

namespace zentrel {

void DockBarWindowController::windowDidLoad() {
  kit::WindowController::windowDidLoad();
  dockWindowShown = true;
  if (auto bar = window()) {
    bar->setOpaque(false);
    bar->setIgnoresMouseEvents(false);
  }
}

}  // namespace zentrel
