#include "host/AlertDialog.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "host/WindowWidget.h"

namespace zentrel::host {
namespace {

QMessageBox::Icon iconFor(kit::AlertStyle style) {
  switch (style) {
    case kit::AlertStyle::Informational:
      return QMessageBox::Information;
    case kit::AlertStyle::Critical:
      return QMessageBox::Critical;
    case kit::AlertStyle::Warning:
      break;
  }
  return QMessageBox::Warning;
}

// The window the alert answers: the one with the focus, else an ordinary window on screen (the
// settings window whose control raised it), else none.
QWidget* owningWindow() {
  if (QWidget* active = QApplication::activeWindow(); active && active->isVisible()) return active;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    const auto* window = qobject_cast<WindowWidget*>(widget);
    if (window && window->isVisible() && window->isTitled()) return widget;
  }
  return nullptr;
}

}  // namespace

kit::ModalResponse runAlertDialog(const kit::Alert& alert) {
  QWidget* owner = owningWindow();
  // Transient for its owner, so the window manager keeps it above that window, and in the same
  // layer: an owner that stays on top would otherwise hide it.
  QMessageBox box(iconFor(alert.alertStyle), QStringLiteral("Zentrel"), QString::fromStdString(alert.messageText),
                  QMessageBox::Ok, owner);
  if (owner && owner->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
  box.setInformativeText(QString::fromStdString(alert.informativeText));
  box.setDefaultButton(QMessageBox::Ok);
  // Once shown it comes forward with the focus, so that Return answers it.
  QTimer::singleShot(0, &box, [&box] {
    box.raise();
    box.activateWindow();
  });
  box.exec();
  return kit::ModalResponse::AlertFirstButtonReturn;
}

}  // namespace zentrel::host
