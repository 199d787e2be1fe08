#include "app/Visualizers/ZVVisualizerAmplitude.h"

#include <algorithm>
#include <cmath>

#include "app/Global/Global.h"
#include "app/Visualizers/WholeNumber.h"
#include "kit/quartz/GraphicsContext.h"

namespace zentrel {
namespace {

constexpr double hueStep = 0.0008;
constexpr double blocksAcross = 32;
// No block from this one on touches the view on any edge (on a bottom Dock the left-hand block 32
// still covers the first block's width), so a level far above full scale costs no more drawing.
constexpr std::int64_t blocksThatCanShow = 33;

// The blocks' hue bands, by the first block of each band.
struct HueBand {
  std::int64_t firstBlock;
  double ZVVisualizerAmplitude::*hue;
};
constexpr HueBand hueBands[] = {
    {33, &ZVVisualizerAmplitude::hueNormalLevel},
    {17, &ZVVisualizerAmplitude::hueDangerLevel},
    {5, &ZVVisualizerAmplitude::hueWarningLevel},
    {0, &ZVVisualizerAmplitude::hueNormalLevel},
};

void advanceHue(double& hue) {
  hue += hueStep;
  if (hue > 1.0) hue = 0.0;
}

}  // namespace

double ZVVisualizerAmplitude::hueOfBlock(std::int64_t block) const {
  for (const auto& band : hueBands)
    if (block >= band.firstBlock) return this->*band.hue;
  return hueNormalLevel;
}

void ZVVisualizerAmplitude::drawRect(kit::Rect) {
  advanceHue(hueNormalLevel);
  advanceHue(hueWarningLevel);
  advanceHue(hueDangerLevel);

  const double width = bounds().size.width;
  const double height = bounds().size.height;
  const std::string edge = dockPosition();
  blockSize = edge == "bottom" ? 0.03125 * (width * 0.5) : 0.03125 * height;

  const float scaled = _amplitude * static_cast<float>(blocksAcross);
  const auto blockCount = truncatedToWholeNumber(scaled);
  const std::int64_t blocksToDraw = blockCount && scaled >= 0 ? std::min(*blockCount, blocksThatCanShow) : 0;

  auto* context = kit::GraphicsContext::current();
  for (std::int64_t i = 0; context && i < blocksToDraw; ++i) {
    context->setFillColor(kit::Color::colorWithHue(std::fmod(hueOfBlock(i), 1.0), 1, 1, 1));
    const double step = blockSize * static_cast<double>(i);
    if (edge == "left" || edge == "right") {
      context->fillRect(kit::makeRect(0, step, width, blockSize));
    } else if (edge == "bottom") {
      blockOriginXRightSide = width * 0.5 + step;
      blockOriginXLeftSide = width * 0.5 - step;
      context->fillRect(kit::makeRect(blockOriginXRightSide, 0, blockSize, height));
      context->fillRect(kit::makeRect(blockOriginXLeftSide, 0, blockSize, height));
    }
  }

  hueNormalLevel = std::fmod(hueNormalLevel + hueStep, 1.0);
  hueWarningLevel = std::fmod(hueWarningLevel + hueStep, 1.0);
  hueDangerLevel = std::fmod(hueDangerLevel + hueStep, 1.0);
}

}  // namespace zentrel
