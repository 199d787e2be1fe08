/*
 * On load, brings the settings window forward as key window and floats it above normal windows.
 */
#include "app/ViewControllers/SettingsWindowController.h"

namespace zentrel {

void SettingsWindowController::windowDidLoad() {
  kit::WindowController::windowDidLoad();
  if (auto settings = window()) {
    settings->makeKeyAndOrderFront();
    settings->setLevel(kit::floatingWindowLevel);
  }
}

}  // namespace zentrel
