/*
 * Draws a level strip along the Dock's edge, then a fan of thirteen bars centred on the detected
 * pitch, whose lengths fall off on both sides. Each drawing moves the hue on and flips the bar
 * brightness between full and half. The pitch's bar number and level are read from _barNumAmpPair,
 * which must be filled before the view is displayed.
 */
#include "app/Visualizers/ZVVisualizerTone.h"

#include <algorithm>
#include <cmath>

#include "app/Global/Global.h"
#include "kit/quartz/GraphicsContext.h"

namespace zentrel {
namespace {

constexpr double hueStep = 0.003;
constexpr double stripHueLead = 0.2;

// The pitch bar and its neighbours, in drawing order: offset from the pitch's slot and the share
// of the full length.
struct NeighbourBar {
  int offset;
  double share;
};
constexpr NeighbourBar pitchBars[] = {
    {0, 1.0},         {1, 1.0 / 2},   {-1, 1.0 / 2},   {2, 1.0 / 3},   {-2, 1.0 / 3},
    {3, 1.0 / 4},     {-3, 1.0 / 4},  {4, 1.0 / 8},    {-4, 1.0 / 8},  {5, 1.0 / 12},
    {-5, 1.0 / 12},   {6, 1.0 / 16},  {-6, 1.0 / 16},
};
// The pitch bar is this many times the level across the Dock.
constexpr double pitchBarGain = 3;

}  // namespace

void ZVVisualizerTone::drawRect(kit::Rect) {
  // The stored hue wraps here, so it stays in [0, 1).
  visualizerToneDynamicHue = std::fmod(visualizerToneDynamicHue + hueStep, 1.0);
  // Brightness is read before the toggle flips, so the first drawing is at full brightness, the
  // second at half, and so on.
  barBrightness = flickerToggle == 1 ? 0.5 : 1.0;
  flickerToggle = flickerToggle == 0 ? 1 : 0;

  double barNum = 1.0;
  double amplitude = 0.0;
  const auto num = _barNumAmpPair.find("barNum");
  const auto level = _barNumAmpPair.find("barAmplitude");
  // Both keys must be present: if either is missing, the bar number falls back to 1 and the level
  // to 0, so every bar and the strip are drawn with zero length.
  if (num != _barNumAmpPair.end() && level != _barNumAmpPair.end()) {
    barNum = num->second;
    amplitude = level->second;
  }

  auto* context = kit::GraphicsContext::current();
  if (!context) return;
  const double width = bounds().size.width;
  const double height = bounds().size.height;
  const std::string edge = dockPosition();
  const bool bottom = edge == "bottom";
  const bool right = edge == "right";
  // An unknown edge draws nothing, but the hue and the flicker have already moved on.
  if (!bottom && !right && edge != "left") return;

  context->setFillColor(kit::Color::colorWithHue(std::fmod(visualizerToneDynamicHue + stripHueLead, 1.0), 1, 1, 1));
  if (bottom) {
    // The strip is capped at half the view's height: a level of 0.1 in a 60-point view gives 6
    // points, and a level of 0.8 gives 30, not 48.
    context->fillRect(kit::makeRect(0, 0, width, std::min(amplitude * height, height * 0.5)));
  } else {
    const double strip = std::min(amplitude * width, width * 0.5);
    context->fillRect(right ? kit::makeRect(width, 0, -strip, height) : kit::makeRect(0, 0, strip, height));
  }

  context->setFillColor(kit::Color::colorWithHue(visualizerToneDynamicHue, 1, barBrightness, 1));
  // The pitch bar is three times the strip's uncapped length, e.g. 0.1 × 60 × 3 = 18 points; its
  // direct neighbours get 9, and the outermost get 18 / 16 = 1.125.
  const double fullLength = amplitude * (bottom ? height : width) * pitchBarGain;
  // Bar numbers start at 1 and slots at 0, so bar 10 sits in slot 9 and its fan covers slots 3 to
  // 15.
  const double pitchSlot = barNum - 1;
  for (const auto& bar : pitchBars) {
    const double slot = pitchSlot + bar.offset;
    const double length = fullLength * bar.share;
    if (bottom) {
      context->fillRect(kit::makeRect(slot * toneBarWidth, 0, toneBarWidth, length));
    } else if (right) {
      context->fillRect(kit::makeRect(width, slot * toneBarHeight, -length, toneBarHeight));
    } else {
      context->fillRect(kit::makeRect(0, slot * toneBarHeight, length, toneBarHeight));
    }
  }
}

}  // namespace zentrel
