#pragma once

#include <cstdint>

#include "kit/appkit/View.h"

namespace zentrel {

// A level meter of coloured blocks growing away from the Dock's screen edge: upwards on a side
// Dock, from the centre towards both ends on a bottom Dock. Its hues move a little at every
// drawing. Main thread only.
class ZVVisualizerAmplitude final : public kit::View {
 public:
  explicit ZVVisualizerAmplitude(kit::Rect frame = {}) : kit::View(frame) {}

  void drawRect(kit::Rect dirtyRect) override;

  // The level to show; the bar controller sets it before each display.
  float _amplitude = 0;
  double hueNormalLevel = 0.33;
  double hueWarningLevel = 0.17;
  double hueDangerLevel = 0.0;
  double blockSize = 0;
  double blockOriginXRightSide = 0;
  double blockOriginXLeftSide = 0;

 private:
  double hueOfBlock(std::int64_t block) const;
};

}  // namespace zentrel
