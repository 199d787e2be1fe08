#include "app/Visualizers/ZVVisualizerTrackProgress.h"

#include <array>
#include <string_view>

#include "app/Global/Global.h"
#include "kit/quartz/GraphicsContext.h"

namespace zentrel {

namespace {

using FillRect = kit::Rect (*)(double w, double h, double p);

struct EdgeFill {
  std::string_view edge;
  FillRect along;
  FillRect across;
};

// Along a side Dock is upward; across any Dock is away from the screen edge, so a right Dock
// fills leftward from x = W. The first row also serves any edge not in the table.
constexpr std::array<EdgeFill, 3> edgeFills{{
    {"bottom", [](double w, double h, double p) { return kit::makeRect(0, 0, w * p, h); },
     [](double w, double h, double p) { return kit::makeRect(0, 0, w, h * p); }},
    {"left", [](double w, double h, double p) { return kit::makeRect(0, 0, w, h * p); },
     [](double w, double h, double p) { return kit::makeRect(0, 0, w * p, h); }},
    {"right", [](double w, double h, double p) { return kit::makeRect(w, 0, -w, h * p); },
     [](double w, double h, double p) { return kit::makeRect(w, 0, -(w * p), h); }},
}};

const EdgeFill& fillFor(std::string_view edge) {
  for (const auto& row : edgeFills)
    if (row.edge == edge) return row;
  return edgeFills.front();
}

}  // namespace

void ZVVisualizerTrackProgress::drawRect(kit::Rect) {
  auto* context = kit::GraphicsContext::current();
  if (!context) return;
  const EdgeFill& fill = fillFor(dockPosition());
  const FillRect rect = _direction == "long" ? fill.along : fill.across;
  context->setFillColor(_color);
  context->fillRect(rect(bounds().size.width, bounds().size.height, _progress));
}

}  // namespace zentrel
