#pragma once

#include <array>
#include <optional>
#include <string>

#include "kit/appkit/Shadow.h"
#include "kit/quartz/Color.h"

// The sizes, looks and symbols of the playback controls beside a bottom Dock, by preference value.
namespace zentrel {

// Constants of the working constraints, in points.
struct ControlsSize {
  double width;
  double playPauseLeading;
  double playPauseTrailing;
};
// "Polite", or the roomy default for any other value or none.
ControlsSize controlsSizeNamed(const std::optional<std::string>& name);

// The look of the previous, play/pause and next buttons, and the tint of shuffle and repeat while
// they are off.
struct ControlsLook {
  std::optional<kit::Color> contentTint;
  double layerOpacity;
  // Previous, play/pause and next, in that order.
  std::array<kit::Shadow, 3> shadows;
  std::optional<kit::Color> offTint;
};
// "Edgy", "Light", "Dark", or the desktop's own look for any other value or none.
ControlsLook controlsLookNamed(const std::optional<std::string>& name);

struct Symbol {
  const char* name;
  const char* accessibilityDescription;
};
// Pause while the player is "Playing", play for any other state.
Symbol playPauseSymbol(const std::string& playerState);
// Repeat is on for "all" and "one".
bool isRepeatOn(const std::string& repeatState);
Symbol repeatSymbol(const std::string& repeatState);

}  // namespace zentrel
