#include "host/controls/ControlPeer.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>

#include "host/controls/RichText.h"
#include "kit/appkit/Control.h"

namespace zentrel::host {

ControlPeer::ControlPeer(kit::View& view, QWidget* widget) : kitView(view.weak_from_this()), peerWidget(widget) {}

// Later, not now: the widget may be the sender of the signal being handled.
ControlPeer::~ControlPeer() {
  if (!peerWidget) return;
  peerWidget->disconnect();
  peerWidget->hide();
  peerWidget->deleteLater();
}

void ControlPeer::update() {
  const auto view = kitView.lock();
  if (!view || !peerWidget) return;
  updating = true;
  if (const auto* control = dynamic_cast<const kit::Control*>(view.get())) {
    peerWidget->setEnabled(control->isEnabled());
    peerWidget->setFont(control->font() ? toQFont(*control->font(), QApplication::font(peerWidget)) : QFont());
    // Empty: assistive technologies read the widget's own text.
    peerWidget->setAccessibleName(QString::fromStdString(control->accessibilityLabel()));
  }
  show(*view);
  updating = false;
}

void ControlPeer::place(const QRect& rect, bool shown, double opacity, bool focusable) {
  if (!peerWidget) return;
  if (peerWidget->geometry() != area(rect)) {
    peerWidget->setGeometry(area(rect));
    // What fits the widget's size (an image button's icon) follows it.
    update();
  }
  if (!focusable) peerWidget->setFocusPolicy(Qt::NoFocus);
  if (opacity != shownOpacity) {
    shownOpacity = opacity;
    if (opacity >= 1.0) {
      peerWidget->setGraphicsEffect(nullptr);
    } else {
      // Even a fully clear control takes the mouse, as a transparent seek slider must.
      auto* effect = new QGraphicsOpacityEffect(peerWidget);
      effect->setOpacity(opacity);
      peerWidget->setGraphicsEffect(effect);
    }
    // A fully clear control shows nothing, yet each change of its state (a seek slider's value,
    // every second) would paint the window again under all of it.
    peerWidget->setUpdatesEnabled(opacity > 0);
  }
  if (peerWidget->isVisibleTo(peerWidget->parentWidget()) != shown) peerWidget->setVisible(shown);
}

}  // namespace zentrel::host
