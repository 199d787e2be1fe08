#pragma once

#include <QObject>
#include <functional>

class QWidget;

namespace kit {
class View;
}

namespace zentrel::host {

// Arrow keys on a radio button's widget choose the neighbour of its group they point to and move
// the focus there, as in the desktop's radio groups: Left and Up the one before, Right and Down
// the one after. kit decides the group; the peers know the widgets. Main thread only.
class RadioArrowKeys final : public QObject {
 public:
  using ViewOf = std::function<kit::View*(const QObject&)>;
  using WidgetOf = std::function<QWidget*(const kit::View&)>;

  RadioArrowKeys(ViewOf viewOfWidget, WidgetOf widgetOfView);

  // Installs the keys on a radio button's widget.
  void watch(QWidget& radio);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  ViewOf viewOf;
  WidgetOf widgetOf;
};

}  // namespace zentrel::host
