#pragma once

namespace kit {

class Layer;

// The owner of a view's backing layer. A layer with a delegate takes no implicit animations (a view
// animates through its animator instead) and asks the delegate to draw its content.
class LayerDelegate {
 public:
  virtual ~LayerDelegate() = default;
  // Draw the layer's content now; called by Layer::display.
  virtual void displayLayer(Layer& layer) = 0;
};

}  // namespace kit
