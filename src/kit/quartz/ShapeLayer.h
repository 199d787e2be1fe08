#pragma once

#include "kit/quartz/Layer.h"
#include "kit/quartz/Path.h"

namespace kit {

// A layer that fills a path, in the coordinates of its bounds.
class ShapeLayer : public Layer {
 public:
  ShapeLayer() = default;

  const Path& path() const { return outline; }
  void setPath(Path path);
  // Opaque black by default.
  Color fillColor() const { return fill; }
  void setFillColor(Color color);

  // Adds "fillColor".
  std::optional<AnimationValue> valueForKeyPath(std::string_view keyPath) const override;
  bool setValueForKeyPath(std::string_view keyPath, const AnimationValue& value) override;

 protected:
  ShapeLayer(const ShapeLayer& other) = default;
  std::shared_ptr<Layer> copyProperties() const override;
  // The bounds and the path, which may reach past them.
  Rect ownArea() const override;

 private:
  Path outline;
  Color fill = Color::blackColor();
};

}  // namespace kit
