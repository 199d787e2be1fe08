#pragma once

#include <memory>
#include <vector>

#include "kit/foundation/Geometry.h"
#include "kit/quartz/Color.h"

namespace kit {

class Layer;

// How a layer is shown at one moment, with its running animations applied.
struct LayerLook {
  // Where it and its sublayers draw; empty while it is hidden or fully transparent.
  Rect area;
  // Its own rectangle.
  Rect frame;
  double cornerRadius = 0;
  double opacity = 1;
  Color backgroundColor = Color::clearColor();
  // It fills its rounded frame with its background and draws nothing else: what it shows at two
  // moments differs only near the edges that moved.
  bool plain = false;
};

// An animating layer of a window's tree, as a frame showed it, in the window's coordinates.
struct AnimatedLayerLook {
  std::weak_ptr<const Layer> layer;
  LayerLook look;
};

// Appends where `after` shows other pixels than `before`, both in the same coordinates: for plain
// looks that differ in their frame alone, a strip along each moved edge reaching in by the corner
// radius; for any other change, both areas whole.
void appendChangedAreas(const LayerLook& before, const LayerLook& after, std::vector<Rect>& changed);

}  // namespace kit
