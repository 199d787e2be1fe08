#include "host/controls/ControlPeer.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>

#include "host/controls/RichText.h"
#include "kit/appkit/Control.h"

namespace zentrel::host {

ControlPeer::ControlPeer(kit::View& view, QWidget* widget)
    : kitView(view.weak_from_this()), peerWidget(widget), ownFocusPolicy(widget->focusPolicy()) {}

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
  peerWidget->setFocusPolicy(focusPolicyFor(focusable, opacity));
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

// A window that takes no focus has no Tab stops. Nor is a fully clear control one: nothing of it
// could show that it has the focus. A click still gives it the focus.
Qt::FocusPolicy ControlPeer::focusPolicyFor(bool focusable, double opacity) const {
  if (!focusable) return Qt::NoFocus;
  if (opacity > 0) return ownFocusPolicy;
  return (ownFocusPolicy & Qt::ClickFocus) ? Qt::ClickFocus : Qt::NoFocus;
}

}  // namespace zentrel::host
