/*
 * Checks that a slider peer placed at zero opacity causes no window paint when its value changes,
 * while a faint or opaque one does, and that it paints again once it is placed opaque.
 * SliderWindow builds a translucent window with the slider across its width and waits until the
 * window is exposed. Only then does it install PaintCounter, so the paints from showing the window
 * are not counted. paintsAfterValue resets the count, changes the value, updates the peer and
 * drains the event queue before reading the count.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <memory>

#include "host/controls/SliderPeer.h"
#include "kit/appkit/Slider.h"

namespace {

// Counts the paints of a widget.
class PaintCounter final : public QObject {
 public:
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    // Returning false lets the paint still reach the widget; the filter only counts.
    return false;
  }
};

// A window with a slider over its width, as the progress bar's seek slider lies over the bar.
struct SliderWindow {
  explicit SliderWindow(double opacity) : slider(std::make_shared<kit::Slider>()), peer(*slider, &window) {
    window.setAttribute(Qt::WA_TranslucentBackground);
    window.resize(400, 30);
    slider->setMaxValue(100);
    peer.update();
    peer.place(QRect(0, 0, 400, 30), true, opacity, false);
    window.show();
    // Waits at most 1000 event-loop turns for exposure. The extra turn after it lets pending
    // paints from showing finish before counting starts.
    for (int turn = 0; turn < 1000 && !(window.windowHandle() && window.windowHandle()->isExposed()); ++turn)
      QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    window.installEventFilter(&counter);
  }

  int paintsAfterValue(double value) {
    counter.paints = 0;
    slider->setDoubleValue(value);
    peer.update();
    QCoreApplication::processEvents();
    return counter.paints;
  }

  QWidget window;
  std::shared_ptr<kit::Slider> slider;
  zentrel::host::SliderPeer peer;
  PaintCounter counter;
};

TEST(ControlPeer, AFullyClearControlCostsNoPaintWhenItsStateChanges) {
  const struct {
    const char* name;
    double opacity;
    bool paints;
  } cases[] = {
      {"clear: nothing shows, nothing is painted", 0.0, false},
      // The window must paint under a control that shows, faintly or not.
      {"faint", 0.5, true},
      {"opaque", 1.0, true},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    SliderWindow shown(row.opacity);
    ASSERT_TRUE(shown.window.windowHandle()->isExposed());
    EXPECT_EQ(shown.paintsAfterValue(60) > 0, row.paints);
  }
}

TEST(ControlPeer, AClearControlPaintsAgainOnceItShows) {
  SliderWindow shown(0.0);
  EXPECT_EQ(shown.paintsAfterValue(30), 0);
  // Placing the same slider again at opacity 1.0 makes it show, so the next value change must
  // paint.
  shown.peer.place(QRect(0, 0, 400, 30), true, 1.0, false);
  EXPECT_GT(shown.paintsAfterValue(70), 0);
}

}  // namespace
