/*
 * On load, activates the application even while another one is frontmost, makes its window key and
 * front, and raises it to the floating level.
 */
#include "app/ViewControllers/FloatingWindowController.h"

#include "kit/appkit/Application.h"

namespace zentrel {

void FloatingWindowController::windowDidLoad() {
  kit::WindowController::windowDidLoad();
  kit::Application::shared().activateIgnoringOtherApps(true);
  auto shown = window();
  shown->makeKeyAndOrderFront();
  shown->setLevel(kit::floatingWindowLevel);
}

}  // namespace zentrel
