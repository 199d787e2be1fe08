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

  QTimer frameTimer;
  QList<QPointer<QWidget>> pending;
  bool everyWindowPending = false;
  bool painting = false;
};

}  // namespace zentrel::host
