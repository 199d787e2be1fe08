/*
 * Gives the gradient layer its four animatable properties: colors, locations, startPoint and
 * endPoint. The setters go through Layer's changeAnimatable, so they animate implicitly under the
 * same rules as Layer's own properties. The key-path accessors read and write the private gradient
 * and defer to Layer for any other path. This lets presentation copies and animations reach the
 * gradient values.
 */
#include "kit/quartz/GradientLayer.h"

namespace kit {

std::shared_ptr<Layer> GradientLayer::copyProperties() const {
  // The copy constructor is protected, so std::make_shared cannot reach it. It copies the gradient
  // along with the base model, giving presentation copies the gradient values.
  return std::shared_ptr<GradientLayer>(new GradientLayer(*this));
}

void GradientLayer::setColors(std::vector<Color> colors) { changeAnimatable("colors", std::move(colors)); }
void GradientLayer::setLocations(std::vector<double> locations) { changeAnimatable("locations", std::move(locations)); }
void GradientLayer::setStartPoint(Point point) { changeAnimatable("startPoint", point); }
void GradientLayer::setEndPoint(Point point) { changeAnimatable("endPoint", point); }

std::optional<AnimationValue> GradientLayer::valueForKeyPath(std::string_view keyPath) const {
  if (keyPath == "colors") return gradient.colors;
  if (keyPath == "locations") return gradient.locations;
  if (keyPath == "startPoint") return gradient.startPoint;
  if (keyPath == "endPoint") return gradient.endPoint;
  return Layer::valueForKeyPath(keyPath);
}

bool GradientLayer::setValueForKeyPath(std::string_view keyPath, const AnimationValue& value) {
  // assignValue returns false and leaves the field unchanged when the value holds another type.
  if (keyPath == "colors") return assignValue(gradient.colors, value);
  if (keyPath == "locations") return assignValue(gradient.locations, value);
  if (keyPath == "startPoint") return assignValue(gradient.startPoint, value);
  if (keyPath == "endPoint") return assignValue(gradient.endPoint, value);
  return Layer::setValueForKeyPath(keyPath, value);
}

}  // namespace kit
