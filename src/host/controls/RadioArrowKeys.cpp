#include "host/controls/RadioArrowKeys.h"

#include <QKeyEvent>
#include <QWidget>

#include "kit/appkit/Button.h"

namespace zentrel::host {
namespace {

// The step through the group for an arrow key; 0 for any other key.
int stepFor(const QKeyEvent& key) {
  if ((key.modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier)) != Qt::NoModifier) return 0;
  switch (key.key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
      return -1;
    case Qt::Key_Right:
    case Qt::Key_Down:
      return 1;
    default:
      return 0;
  }
}

}  // namespace

RadioArrowKeys::RadioArrowKeys(ViewOf viewOfWidget, WidgetOf widgetOfView)
    : viewOf(std::move(viewOfWidget)), widgetOf(std::move(widgetOfView)) {}

void RadioArrowKeys::watch(QWidget& radio) { radio.installEventFilter(this); }

bool RadioArrowKeys::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const int step = stepFor(static_cast<const QKeyEvent&>(*event));
  if (step == 0) return false;
  auto* radio = dynamic_cast<kit::Button*>(viewOf(*watched));
  if (!radio) return false;
  // At either end of the group the key does nothing, rather than leaving for another control.
  const auto neighbour = radio->neighbourInGroup(step);
  if (!neighbour) return true;
  neighbour->performClick();
  if (QWidget* widget = widgetOf(*neighbour)) widget->setFocus(step < 0 ? Qt::BacktabFocusReason : Qt::TabFocusReason);
  return true;
}

}  // namespace zentrel::host
