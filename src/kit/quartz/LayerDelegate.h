#pragma once

#include <optional>

#include "kit/foundation/Geometry.h"

namespace kit {

class Layer;

// The owner of a view's backing layer. A layer with a delegate takes no implicit animations (a view
// animates through its animator instead) and asks the delegate to draw its content.
class LayerDelegate {
 public:
  virtual ~LayerDelegate() = default;
  // Draw the layer's content now; called by Layer::display.
  virtual void displayLayer(Layer& layer) = 0;
  // What the layer's tree shows changed in `area` of the layer's coordinates, or everywhere when
  // none is given.
  virtual void layerChanged(std::optional<Rect>) {}
};

}  // namespace kit
