#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

class QWidget;

namespace zentrel::host {

// Paces repaints to the display rate. Windows ask for a frame when their content changed or an
// animation runs; the link repaints them at the next tick and stops ticking once a tick finds
// nothing to paint, so a still screen costs nothing. Main thread only.
class DisplayLink final : public QObject {
  Q_OBJECT

 public:
  DisplayLink();

  void requestFrame(QWidget* window);
  // A layer changed and we do not know whose: every shown window paints again.
  void requestFrameForEveryWindow();

 private:
  void tick();
  void start();

  QTimer frameTimer;
  QList<QPointer<QWidget>> pending;
  bool everyWindowPending = false;
};

}  // namespace zentrel::host
