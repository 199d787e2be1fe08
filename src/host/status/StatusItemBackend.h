#pragma once

#include <QRect>
#include <memory>

#include "kit/appkit/Window.h"

class QSystemTrayIcon;

namespace zentrel::host {

class StatusNotifierItem;

// Shows the window of a kit status item as an item of the desktop's status area: its button's
// image, always, and its title beside it go to a StatusNotifierItem, or, on a desktop without a
// watcher for those, to an X11 tray icon (which shows no text). A click places the item's window
// over the item as the desktop shows it, so that the popover opens beside it, and clicks the
// button. Main thread only.
class StatusItemBackend final : public kit::WindowBackend {
 public:
  explicit StatusItemBackend(kit::Window& window);
  ~StatusItemBackend() override;

  void windowChanged(kit::WindowChange) override {}
  void contentNeedsDisplay(kit::Rect, bool) override {}
  void controlChanged(kit::View& control) override;

 private:
  // `item`, where the desktop shows the item, in Qt's coordinates.
  void clickedAt(QRect item);

  kit::Window& window;
  std::unique_ptr<StatusNotifierItem> item;
  std::unique_ptr<QSystemTrayIcon> trayIcon;
};

}  // namespace zentrel::host
