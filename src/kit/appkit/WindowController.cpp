/*
 * Builds its window on first use, from the builder or as a plain Window, links the window back to
 * this controller and runs windowDidLoad once; the destructor clears that link.
 */
#include "kit/appkit/WindowController.h"

namespace kit {

WindowController::~WindowController() {
  if (loadedWindow) loadedWindow->setWindowController(nullptr);
}

std::shared_ptr<Window> WindowController::window() {
  if (!loadedWindow) {
    loadedWindow = windowBuilder ? windowBuilder(*this) : std::make_shared<Window>();
    loadedWindow->setWindowController(this);
    windowDidLoad();
  }
  return loadedWindow;
}

std::shared_ptr<ViewController> WindowController::contentViewController() const {
  return loadedWindow ? loadedWindow->contentViewController() : nullptr;
}

void WindowController::close() {
  if (loadedWindow) loadedWindow->close();
}

}  // namespace kit
