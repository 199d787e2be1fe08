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
  // A layer changed and we do not know whose: every shown window paints again. Changes made while
  // a window paints (a view drawing into its layer) are already on screen and ask for nothing.
  void requestFrameForEveryWindow();

  // Marks a window's paint, for the rule above.
  class Painting {
   public:
    explicit Painting(DisplayLink& link) : link(link) { link.painting = true; }
    ~Painting() { link.painting = false; }
    Painting(const Painting&) = delete;
    Painting& operator=(const Painting&) = delete;

   private:
    DisplayLink& link;
  };

 private:
  void tick();
  void start();
  void paintIfDue();

  QTimer frameTimer;
  QElapsedTimer sinceLastFrame;
  QList<QPointer<WindowWidget>> pending;
  bool everyWindowPending = false;
  bool painting = false;
};

}  // namespace zentrel::host
