/*
 * Keeps a top-level window's state and forwards each change to the host backend, if a factory made
 * one; without a backend, changes are only stored. Setting a content view controller loads its
 * view and makes it the content, placed at origin zero with the frame's size and linked back to
 * this window. Ordering front and ordering out wrap the visibility change in the controller's will
 * and did appearance calls. A window that keeps its controller holds it strongly while shown and
 * lets it go on the main queue after closing.
 */
#include "kit/appkit/Window.h"

#include "kit/appkit/Popover.h"
#include "kit/appkit/View.h"
#include "kit/appkit/ViewController.h"
#include "kit/appkit/WindowController.h"
#include "kit/foundation/DispatchQueue.h"

namespace kit {
namespace {

// A function-local static, so the factory exists before its first use whatever the order of static
// initialisation.
Window::BackendFactory& backendFactory() {
  static Window::BackendFactory factory;
  return factory;
}

}  // namespace

void Window::setBackendFactory(BackendFactory factory) { backendFactory() = std::move(factory); }

Window::Window(Rect frame) : Window(frame, backendFactory()) {}

Window::Window(Rect frame, const BackendFactory& ownFactory) : frameRect(frame) {
  if (ownFactory) host = ownFactory(*this);
}

// The backend is destroyed first, while the window it was made for is still intact; then the
// content view's link back is cleared, since the view may outlive this window.
Window::~Window() {
  host.reset();
  if (content) content->setWindow(nullptr);
}

void Window::setFrame(Rect frame, bool display) {
  if (frameRect == frame) return;
  frameRect = frame;
  if (content) content->setFrame(Rect{{0, 0}, frame.size});
  changed(WindowChange::Frame);
  if (display) contentNeedsDisplay(Rect{{0, 0}, frameRect.size}, false);
}

void Window::setContentViewController(std::shared_ptr<ViewController> controller) {
  contentController = std::move(controller);
  // view() loads the view and runs viewDidLoad on its first call; a null controller clears the
  // content view.
  setContentView(contentController ? contentController->view() : nullptr);
}

void Window::setContentView(std::shared_ptr<View> view) {
  if (content) content->setWindow(nullptr);
  content = std::move(view);
  if (content) {
    content->setFrame(Rect{{0, 0}, frameRect.size});
    content->setWindow(this);
  }
  contentNeedsDisplay(Rect{{0, 0}, frameRect.size}, false);
}

void Window::orderFrontRegardless() {
  // A window already shown only comes forward again; its content has appeared already.
  if (visible) {
    changed(WindowChange::Visibility);
    return;
  }
  // Keep the controller alive through its own appearance calls.
  auto controller = contentController;
  if (controller) controller->viewWillAppear();
  // weak_from_this locks to null when no shared_ptr owns the window controller, and then nothing
  // is held.
  if (keepsController && this->controller) shownController = this->controller->weak_from_this().lock();
  visible = true;
  changed(WindowChange::Visibility);
  if (controller) controller->viewDidAppear();
}

void Window::makeKeyAndOrderFront() {
  orderFrontRegardless();
  changed(WindowChange::Key);
}

void Window::orderOut() {
  // A hidden window gets no disappearance calls, so a second close runs them only once.
  if (!visible) return;
  auto controller = contentController;
  if (controller) controller->viewWillDisappear();
  visible = false;
  changed(WindowChange::Visibility);
  if (controller) controller->viewDidDisappear();
  // The controller owns this window: it is let go on the next pass of the main queue, once
  // whoever closed the window is done with it.
  if (shownController) DispatchQueue::main().async([released = std::move(shownController)] {});
}

void Window::close() { orderOut(); }

void Window::cancelOperation() {
  if (owningPopover) {
    owningPopover->close();
  } else if (cancelCloses) {
    close();
  }
}

void Window::setLevel(int level) {
  if (windowLevel == level) return;
  windowLevel = level;
  changed(WindowChange::Level);
}

// Unlike setLevel, these setters notify the host even when the value is unchanged.
void Window::setOpaque(bool isOpaque) {
  opaque = isOpaque;
  changed(WindowChange::Appearance);
}

void Window::setHasShadow(bool has) {
  shadow = has;
  changed(WindowChange::Appearance);
}

void Window::setIgnoresMouseEvents(bool ignores) {
  mouseTransparent = ignores;
  changed(WindowChange::Appearance);
}

void Window::setBorderless(bool isBorderless) {
  borderless = isBorderless;
  changed(WindowChange::Appearance);
}

void Window::setAuxiliary(bool isAuxiliary) {
  auxiliary = isAuxiliary;
  changed(WindowChange::Appearance);
}

void Window::setTitle(std::string title) {
  windowTitle = std::move(title);
  changed(WindowChange::Appearance);
}

void Window::setAppearance(std::optional<std::string> name) {
  appearanceName = std::move(name);
  changed(WindowChange::Appearance);
}

void Window::contentNeedsDisplay(Rect rect, bool animated) {
  if (host) host->contentNeedsDisplay(rect, animated);
}

void Window::controlChanged(View& control) {
  if (host) host->controlChanged(control);
}

void Window::changed(WindowChange change) {
  if (host) host->windowChanged(change);
}

}  // namespace kit
