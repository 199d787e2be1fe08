/*
 * Each status item is a borderless, auxiliary window holding a borderless button, made with the
 * host's factory and put in front at once. The factory lives in a process-wide static that the
 * host sets.
 */
#include "kit/appkit/StatusItem.h"

namespace kit {
namespace {

Window::BackendFactory& backendFactory() {
  static Window::BackendFactory factory;
  return factory;
}

// The size of a menu-bar item before the host knows where the desktop shows it.
constexpr Rect initialItemFrame{{0, 0}, {22, 22}};

}  // namespace

void StatusItem::setBackendFactory(Window::BackendFactory factory) {
  backendFactory() = std::move(factory);
}

StatusItem::StatusItem(double length)
    : itemLength(length),
      itemWindow(initialItemFrame, backendFactory()),
      itemButton(std::make_shared<Button>(Rect{{0, 0}, initialItemFrame.size})) {
  itemButton->setBordered(false);
  itemWindow.setBorderless(true);
  itemWindow.setAuxiliary(true);
  itemWindow.setContentView(itemButton);
  // The window is ordered front at construction; nothing else has to show it.
  itemWindow.orderFrontRegardless();
}

StatusBar& StatusBar::systemStatusBar() {
  static StatusBar bar;
  return bar;
}

std::shared_ptr<StatusItem> StatusBar::statusItemWithLength(double length) {
  // The bar keeps no reference: the returned pointer is the item's only owner, and dropping it
  // destroys the item.
  return std::make_shared<StatusItem>(length);
}

}  // namespace kit
