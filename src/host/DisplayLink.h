#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

namespace zentrel::host {

class WindowWidget;

// Paces repaints to the display rate. Windows ask for a frame when their content changed or an
// animation runs. A frame is painted at once when the event loop is about to sleep, so that a
// change costs no wake-up of its own, unless the last frame was less than a display interval ago;
// then a timer paints it when the interval is over. A still screen costs nothing. Main thread only.
class DisplayLink final : public QObject {
  Q_OBJECT

 public:
  DisplayLink();

  void requestFrame(WindowWidget* window);

 private:
  void tick();
  void start();
  void paintIfDue();

  QTimer frameTimer;
  QElapsedTimer sinceLastFrame;
  QList<QPointer<WindowWidget>> pending;
};

}  // namespace zentrel::host
