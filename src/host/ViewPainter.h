#pragma once

#include <QRectF>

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
  // `painted`: the part of the device that the paint covers, the bounds of its clip.
  ViewPainter(QPainter& painter, kit::TimeInterval time, const QRectF& painted)
      : painter(painter), time(time), painted(painted), layers(painter, time, painted) {}

  // `content` fills a window `windowHeight` points high; the painter starts in Qt's window
  // coordinates (y down).
  void paintContent(kit::View& content, double windowHeight);

 private:
  void paint(kit::View& view, bool superviewFlipped);

  QPainter& painter;
  kit::TimeInterval time;
  QRectF painted;
  LayerPainter layers;
};

}  // namespace zentrel::host
