#include "host/AlertDialog.h"

#include <QMessageBox>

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

}  // namespace

kit::ModalResponse runAlertDialog(const kit::Alert& alert) {
  QMessageBox box(iconFor(alert.alertStyle), QStringLiteral("Zentrel"), QString::fromStdString(alert.messageText),
                  QMessageBox::Ok);
  box.setInformativeText(QString::fromStdString(alert.informativeText));
  box.exec();
  return kit::ModalResponse::AlertFirstButtonReturn;
}

}  // namespace zentrel::host
