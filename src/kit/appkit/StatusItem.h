#pragma once

#include <memory>

#include "kit/appkit/Button.h"
#include "kit/appkit/Window.h"

namespace kit {

// A length that follows the item's content.
inline constexpr double variableStatusItemLength = -1;

// One item of the desktop's status area: a button in a window of its own, which the host shows as
// a status item rather than as a desktop window. The host places that window where the desktop
// shows the item, so views anchored to the button (a popover) open beside it. Main thread only.
class StatusItem {
 public:
  explicit StatusItem(double length);

  double length() const { return itemLength; }
  std::shared_ptr<Button> button() const { return itemButton; }
  Window& window() { return itemWindow; }

  // The host installs the factory once; items created before it are not shown.
  static void setBackendFactory(Window::BackendFactory factory);

 private:
  double itemLength;
  Window itemWindow;
  std::shared_ptr<Button> itemButton;
};

// The desktop's status area.
class StatusBar {
 public:
  static StatusBar& systemStatusBar();
  std::shared_ptr<StatusItem> statusItemWithLength(double length);
};

}  // namespace kit
