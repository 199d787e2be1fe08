/*
 * A Layer that adds a path and an animatable fill colour. Changes to the path are reported with
 * the area covered before them. The fill colour is read and written through the key-path
 * accessors.
 */
#include "kit/quartz/ShapeLayer.h"

namespace kit {

std::shared_ptr<Layer> ShapeLayer::copyProperties() const { return std::shared_ptr<ShapeLayer>(new ShapeLayer(*this)); }

// An equal path returns early and reports nothing. Otherwise coveredArea is read before the
// assignment and handed to changedFrom.
void ShapeLayer::setPath(Path path) {
  if (outline == path) return;
  const Rect before = coveredArea();
  outline = std::move(path);
  changedFrom(before);
}

Rect ShapeLayer::ownArea() const { return rectUnion(Layer::ownArea(), outline.boundingBox()); }

// Routed through changeAnimatable under "fillColor", the key that setValueForKeyPath below stores
// into `fill`.
void ShapeLayer::setFillColor(Color color) { changeAnimatable("fillColor", color); }

std::optional<AnimationValue> ShapeLayer::valueForKeyPath(std::string_view keyPath) const {
  if (keyPath == "fillColor") return fill;
  return Layer::valueForKeyPath(keyPath);
}

bool ShapeLayer::setValueForKeyPath(std::string_view keyPath, const AnimationValue& value) {
  if (keyPath == "fillColor") return assignValue(fill, value);
  return Layer::setValueForKeyPath(keyPath, value);
}

}  // namespace kit
