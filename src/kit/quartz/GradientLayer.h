#pragma once

#include <vector>

#include "kit/quartz/Layer.h"

namespace kit {

// A layer that fills its bounds with a linear gradient from the start point to the end point, in
// unit coordinates of the bounds. Without locations the colours are evenly spaced.
class GradientLayer : public Layer {
 public:
  GradientLayer() = default;

  const std::vector<Color>& colors() const { return gradient.colors; }
  void setColors(std::vector<Color> colors);
  const std::vector<double>& locations() const { return gradient.locations; }
  void setLocations(std::vector<double> locations);
  // (0.5, 0) by default: the gradient runs up the layer's height.
  Point startPoint() const { return gradient.startPoint; }
  void setStartPoint(Point point);
  // (0.5, 1) by default.
  Point endPoint() const { return gradient.endPoint; }
  void setEndPoint(Point point);

  // Adds "colors", "locations", "startPoint" and "endPoint".
  std::optional<AnimationValue> valueForKeyPath(std::string_view keyPath) const override;
  bool setValueForKeyPath(std::string_view keyPath, const AnimationValue& value) override;

 protected:
  GradientLayer(const GradientLayer& other) = default;
  std::shared_ptr<Layer> copyProperties() const override;

 private:
  struct Gradient {
    std::vector<Color> colors;
    std::vector<double> locations;
    Point startPoint{0.5, 0.0};
    Point endPoint{0.5, 1.0};
  };
  Gradient gradient;
};

}  // namespace kit
