#include "host/status/StatusItemBackend.h"

#include <QCursor>
#include <QIcon>
#include <QPixmap>
#include <QSystemTrayIcon>

#include "host/QtImage.h"
#include "host/ScreenCoordinates.h"
#include "host/status/StatusNotifierItem.h"
#include "host/status/model/StatusItemLook.h"
#include "kit/appkit/Button.h"
#include "kit/foundation/Log.h"

namespace zentrel::host {
namespace {

void logNoStatusItemsOnce() {
  static bool logged = false;
  if (logged) return;
  logged = true;
  kit::logMessage("status", "the desktop shows no status items with text; the tray icon shows the icon alone");
}

}  // namespace

StatusItemBackend::StatusItemBackend(kit::Window& window) : window(window) {
  // A watcher's host tells only where the item was clicked: the item is taken as that point.
  item = std::make_unique<StatusNotifierItem>([this](int x, int y) { clickedAt(QRect(x, y, 1, 1)); });
  if (item->registerWithWatcher()) return;
  item.reset();
  logNoStatusItemsOnce();
  if (!QSystemTrayIcon::isSystemTrayAvailable()) return;
  trayIcon = std::make_unique<QSystemTrayIcon>();
  QObject::connect(trayIcon.get(), &QSystemTrayIcon::activated, [this](QSystemTrayIcon::ActivationReason) {
    const QRect placed = trayIcon->geometry();
    clickedAt(placed.isValid() ? placed : QRect(QCursor::pos(), QSize(1, 1)));
  });
}

StatusItemBackend::~StatusItemBackend() = default;

void StatusItemBackend::controlChanged(kit::View& control) {
  const auto* button = dynamic_cast<kit::Button*>(&control);
  if (!button) return;
  const StatusItemLook look = statusItemLook(*button);
  const QImage icon = look.icon ? toQImage(*look.icon) : QImage();
  const QString label = QString::fromStdString(look.label);
  if (item) {
    item->setIcon(icon);
    item->setLabel(label);
  }
  if (!trayIcon) return;
  // The tray has no text: it keeps the icon.
  if (!icon.isNull()) trayIcon->setIcon(QIcon(QPixmap::fromImage(icon)));
  trayIcon->setToolTip(label.isEmpty() ? QStringLiteral("Zentrel") : label);
  // Shown only once it has an icon: the tray has nothing to show before.
  if (!trayIcon->icon().isNull()) trayIcon->show();
}

void StatusItemBackend::clickedAt(QRect item) {
  // The button covers the item, so that the popover anchored to it opens beside the item.
  window.setFrame(kitRectFromQt(item, mainScreenGeometry()), false);
  if (const auto button = std::dynamic_pointer_cast<kit::Button>(window.contentView())) button->performClick();
}

}  // namespace zentrel::host
