#pragma once

#include <QRectF>

#include "kit/foundation/Clock.h"

class QPainter;

namespace kit {
class Layer;
}

namespace zentrel::host {

// Paints layer trees with their presentation values at one moment of kit's clock: the model with
// every running animation applied. The painter's transform maps the superlayer's coordinates.
class LayerPainter {
 public:
  // `painted`: the part of the device that the paint covers, the bounds of its clip.
  LayerPainter(QPainter& painter, kit::TimeInterval time, const QRectF& painted)
      : painter(painter), time(time), painted(painted) {}

  // The layer and its sublayers, placed by its position, bounds, anchor point and transform.
  void paint(kit::Layer& layer);

  // What a layer draws of itself over `bounds` (background, gradient, shape). When it masks to its
  // bounds, the painter stays clipped to its rounded outline for what is drawn after it.
  void paintOwnContent(const kit::Layer& presentation, const QRectF& bounds);
  void paintSublayers(kit::Layer& layer);

 private:
  QPainter& painter;
  kit::TimeInterval time;
  QRectF painted;
};

}  // namespace zentrel::host
