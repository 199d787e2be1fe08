/*
 * Tints the Dock area from preferences and keeps one effect on screen at a time. updateDockTint
 * first removes whatever the previous call set up, then reads "showDockTint" and "dockTintColor"
 * and picks one branch. A solid colour name sets the area layer's background at 0.7 alpha. A
 * gradient colour attaches the shared gradient sublayer, aimed from this instance's edge. A "Cycle
 * Color" name animates either that gradient or a separate plain sublayer through red, blue and
 * green. "Emergency" and "KITT" instead unhide a visualizer view. The two sublayers are members
 * reused across calls, which is why each call strips or detaches them before reuse.
 */
#include "app/ViewControllers/DockTint.h"

#include <array>
#include <string_view>
#include <vector>

#include "app/Global/NamedColors.h"
#include "app/Visualizers/ZVVisualizerEmergency.h"
#include "app/Visualizers/ZVVisualizerKITT.h"
#include "kit/foundation/DispatchQueue.h"
#include "kit/foundation/UserDefaults.h"

namespace zentrel {

namespace {

constexpr double solidTintAlpha = 0.7;
// A negative z position sorts the effect sublayers behind any sibling sublayers left at the
// default z of 0.
constexpr double effectZPosition = -1.0;
// The Emergency visualizer is asked to redraw twice a second while that tint is active.
constexpr kit::TimeInterval emergencyInterval = 0.5;
// "Cycle Color Gradient" also begins with "Cycle Color", so updateDockTint catches both with this
// prefix and applyCycle tells them apart with the longer one.
constexpr std::string_view cycleColorPrefix = "Cycle Color";
constexpr std::string_view cycleColorGradientPrefix = "Cycle Color Gradient";

// Start and end points are in the layer's unit space, where 0 and 1 are opposite sides, for the
// edge named in `edge`.
struct GradientDirection {
  std::string_view edge;
  kit::Point startPoint;
  kit::Point endPoint;
};

// The colour starts at the screen edge and fades towards the middle of the screen; the bottom
// edge keeps the gradient layer's defaults.
constexpr std::array<GradientDirection, 3> gradientDirections{{
    {"bottom", {0.5, 0.0}, {0.5, 1.0}},
    {"left", {0.0, 0.5}, {1.0, 0.5}},
    {"right", {1.0, 0.5}, {0.0, 0.5}},
}};

struct CyclePace {
  std::string_view suffix;
  kit::TimeInterval period;
};

// Seconds for one pass red, blue, green, red; the first matching suffix wins, none gives 2 s.
constexpr std::array<CyclePace, 2> cyclePaces{{{"Slow Your Roll", 180.0}, {"Medium Pace", 30.0}}};
constexpr kit::TimeInterval defaultCyclePeriod = 2.0;

// For example, "Cycle Color Gradient Medium Pace" gives 30 s, "Cycle Color Slow Your Roll" gives
// 180 s, and a bare "Cycle Color" matches no suffix and gives 2 s.
kit::TimeInterval cyclePeriod(std::string_view value) {
  for (const auto& pace : cyclePaces)
    if (value.ends_with(pace.suffix)) return pace.period;
  return defaultCyclePeriod;
}

// Red is repeated at the end so each keyframe pass finishes on the colour it began with, and the
// endless repeat shows no jump.
std::vector<kit::Color> cycleColors() {
  return {kit::Color::systemRedColor(), kit::Color::systemBlueColor(), kit::Color::systemGreenColor(),
          kit::Color::systemRedColor()};
}

// Keeps the layer's origin and changes only its size.
void setFrameSize(kit::Layer& layer, kit::Size size) { layer.setFrame(kit::Rect{layer.frame().origin, size}); }

// Holds the visualizer weakly, so the repeating timer does not keep it alive; once the view is
// gone or has no layer, a tick does nothing.
void emergencyTimerBlock(const std::weak_ptr<ZVVisualizerEmergency>& visualizerEmergency) {
  if (auto view = visualizerEmergency.lock())
    if (auto layer = view->layer()) layer->setNeedsDisplay();
}

// Runs later on the main queue, after the view has been unhidden; it does nothing if the view is
// gone by then.
void enableKITTLayer(const std::weak_ptr<ZVVisualizerKITT>& visualizerKITT) {
  if (auto view = visualizerKITT.lock()) view->setWantsLayer(true);
}

}  // namespace

// A repeating timer stays scheduled until it is invalidated, so without this the Emergency redraws
// would outlive the tint.
DockTint::~DockTint() {
  if (visualizerEmergencyTimer) visualizerEmergencyTimer->invalidate();
}

void DockTint::updateDockTint(const std::weak_ptr<kit::View>& dockAreaViewOutlet,
                              const std::weak_ptr<ZVVisualizerEmergency>& visualizerEmergencyOutlet,
                              const std::weak_ptr<ZVVisualizerKITT>& visualizerKITTOutlet) {
  const auto dockAreaView = dockAreaViewOutlet.lock();
  const auto visualizerEmergency = visualizerEmergencyOutlet.lock();
  const auto visualizerKITT = visualizerKITTOutlet.lock();
  // If any outlet is gone, the method returns before the teardown, so the previous effects stay as
  // they were.
  if (!dockAreaView || !visualizerEmergency || !visualizerKITT) return;

  // Undo the last tint's effects; a solid background stays until something replaces it.
  dockAreaView->setWantsLayer(true);
  // Strips the plain cycle animation; the plain sublayer itself stays attached and keeps its size.
  dockTintHueAnimationLayer->removeAllAnimations();
  dockTintHueGradientLayer->removeFromSuperlayer();
  visualizerEmergency->setHidden(true);
  visualizerKITT->setHidden(true);
  if (visualizerEmergencyTimer) visualizerEmergencyTimer->invalidate();

  const auto dockAreaLayer = dockAreaView->layer();
  // Even after setWantsLayer the layer can be absent; with no layer to tint, the method stops
  // after the teardown.
  if (!dockAreaLayer) return;
  const auto& defaults = kit::UserDefaults::standard();
  if (!defaults.boolForKey("showDockTint")) {
    dockAreaLayer->setBackgroundColor(kit::Color::clearColor());
    return;
  }
  const std::string value = defaults.stringForKey("dockTintColor").value_or("");
  const kit::Size size = dockAreaView->bounds().size;

  // The order of these checks decides ties: solid colour names win over gradient names, and both
  // win over the cycle prefix and the two effect names. A value that matches none of them shows no
  // effect.
  if (const auto color = tintColorNamed(value)) {
    dockAreaLayer->setBackgroundColor(color->colorWithAlphaComponent(solidTintAlpha));
  } else if (const auto gradientColor = tintGradientColorNamed(value)) {
    applyGradient(*dockAreaLayer, size, *gradientColor);
  } else if (value.starts_with(cycleColorPrefix)) {
    applyCycle(*dockAreaLayer, size, value);
  } else if (value == "Emergency") {
    visualizerEmergency->setHidden(false);
    // A repeating timer; the block captures only the weak outlet, so it neither keeps the view
    // alive nor draws after the view is gone.
    visualizerEmergencyTimer = kit::Timer::scheduledTimerWithTimeInterval(
        emergencyInterval, true, [outlet = visualizerEmergencyOutlet](kit::Timer&) { emergencyTimerBlock(outlet); });
  } else if (value == "KITT") {
    visualizerKITT->setHidden(false);
    kit::DispatchQueue::main().async([outlet = visualizerKITTOutlet] { enableKITTLayer(outlet); });
  }
}

// Clears the solid background so that only the gradient shows, running from the colour to fully
// clear.
void DockTint::applyGradient(kit::Layer& dockAreaLayer, kit::Size size, kit::Color color) {
  dockAreaLayer.setBackgroundColor(kit::Color::clearColor());
  setFrameSize(*dockTintHueGradientLayer, size);
  dockTintHueGradientLayer->setZPosition(effectZPosition);
  dockTintHueGradientLayer->setColors({color, kit::Color::clearColor()});
  for (const auto& direction : gradientDirections) {
    // The edges in the table are distinct, so at most one entry sets the points. An edge missing
    // from the table leaves the gradient layer's own points.
    if (direction.edge != edge) continue;
    dockTintHueGradientLayer->setStartPoint(direction.startPoint);
    dockTintHueGradientLayer->setEndPoint(direction.endPoint);
  }
  // The teardown in updateDockTint detached this layer, so adding it here does not stack copies.
  dockAreaLayer.addSublayer(dockTintHueGradientLayer);
}

// For example, "Cycle Color Gradient Slow Your Roll" takes the gradient branch with a 180 s pass.
// "Cycle Color Medium Pace" animates the plain sublayer's background over 30 s.
void DockTint::applyCycle(kit::Layer& dockAreaLayer, kit::Size size, const std::string& value) {
  dockAreaLayer.setBackgroundColor(kit::Color::clearColor());
  const kit::TimeInterval period = cyclePeriod(value);
  if (value.starts_with(cycleColorGradientPrefix)) {
    // Red matches the first keyframe, so the gradient shows the right colour before the animation
    // starts.
    applyGradient(dockAreaLayer, size, kit::Color::systemRedColor());
    std::vector<kit::AnimationValue> values;
    // Each keyframe of "colors" is a two-stop array, the cycle colour fading to clear, matching
    // the stops set in applyGradient.
    for (const auto& color : cycleColors()) values.emplace_back(std::vector<kit::Color>{color, kit::Color::clearColor()});
    // A new animation object is made on each call; the member keeps the latest one.
    dockTintHueGradientAnimation = std::make_shared<kit::KeyframeAnimation>("colors");
    dockTintHueGradientAnimation->setValues(std::move(values));
    dockTintHueGradientAnimation->setRepeatCount(kit::Animation::repeatForever);
    dockTintHueGradientAnimation->setDuration(period);
    dockTintHueGradientLayer->addAnimation(*dockTintHueGradientAnimation, "colors");
    return;
  }
  // The plain cycle fills the whole Dock area, sized from the bounds read in updateDockTint.
  setFrameSize(*dockTintHueAnimationLayer, size);
  dockTintHueAnimationLayer->setZPosition(effectZPosition);
  dockAreaLayer.addSublayer(dockTintHueAnimationLayer);
  std::vector<kit::AnimationValue> values;
  for (const auto& color : cycleColors()) values.emplace_back(color);
  dockTintHueAnimation = std::make_shared<kit::KeyframeAnimation>("backgroundColor");
  dockTintHueAnimation->setValues(std::move(values));
  dockTintHueAnimation->setRepeatCount(kit::Animation::repeatForever);
  dockTintHueAnimation->setDuration(period);
  dockTintHueAnimationLayer->addAnimation(*dockTintHueAnimation, "backgroundColor");
}

}  // namespace zentrel
