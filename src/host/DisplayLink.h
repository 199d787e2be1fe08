#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include "host/desktop/model/FrameSchedule.h"
#include "kit/foundation/Clock.h"

namespace zentrel::host {

class WindowWidget;

// Paces repaints to the display rate. Windows ask for a frame when their content changed, and for
// an animation step when their running animations next show something new. A frame is painted at
// once when the event loop is about to sleep, so that a change costs no wake-up of its own, unless
// the last frame was less than a display interval ago; then a timer paints it when the interval is
// over. A step rides the next frame painted for any window, and wakes the loop itself only at its
// deadline, or a little later while another window paints often. A still screen costs nothing.
// Main thread only.
class DisplayLink final : public QObject {
  Q_OBJECT

 public:
  DisplayLink();

  void requestFrame(WindowWidget* window);
  // The window's next animation step: shown in any frame from `due` on, in one of its own at `deadline`.
  void requestStep(WindowWidget* window, kit::TimeInterval due, kit::TimeInterval deadline);
  void cancelStep(WindowWidget* window);

 private:
  void arm();
  void paintIfDue();

  QTimer frameTimer;
  // A window that went away is painted no more.
  FrameSchedule<QPointer<WindowWidget>> schedule;
};

}  // namespace zentrel::host
