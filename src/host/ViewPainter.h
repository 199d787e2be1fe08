#pragma once

#include "host/LayerPainter.h"
#include "kit/foundation/Clock.h"

class QPainter;

namespace kit {
class View;
}

namespace zentrel::host {

// Paints a window's view tree: each shown view's backing layer (presentation values), its own
// drawing through a kit::GraphicsContext, its sublayers, then its subviews in order.
class ViewPainter {
 public:
  ViewPainter(QPainter& painter, kit::TimeInterval time) : painter(painter), time(time), layers(painter, time) {}

  // `content` fills a window `windowHeight` points high; the painter starts in Qt's window
  // coordinates (y down).
  void paintContent(kit::View& content, double windowHeight);

 private:
  void paint(kit::View& view, bool superviewFlipped);

  QPainter& painter;
  kit::TimeInterval time;
  LayerPainter layers;
};

}  // namespace zentrel::host
