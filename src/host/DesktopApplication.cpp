#include "host/DesktopApplication.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>

#include "host/QtImage.h"
#include "host/WindowWidget.h"

namespace zentrel::host {

void DesktopApplication::activationPolicyChanged(kit::ActivationPolicy) {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* window = qobject_cast<WindowWidget*>(widget)) window->followLook();
}

// None gives the desktop's standard icon back.
void DesktopApplication::applicationIconImageChanged(const std::shared_ptr<kit::Image>& image) {
  const QImage picture = image ? toQImage(*image) : QImage();
  QApplication::setWindowIcon(picture.isNull() ? QIcon() : QIcon(QPixmap::fromImage(picture)));
}

// Raises the titled windows on screen; the one made key takes the focus (WindowWidget::followKey).
void DesktopApplication::activate() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* window = qobject_cast<WindowWidget*>(widget); window && window->isVisible() && window->isTitled())
      window->raise();
}

void DesktopApplication::terminate() { QCoreApplication::quit(); }

}  // namespace zentrel::host
