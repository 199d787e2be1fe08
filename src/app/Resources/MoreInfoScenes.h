#pragma once

namespace zentrel {

class MoreInfoViewController;

// The texts of the settings window's two information windows.
void prepareVisualizerMoreInfoScene(MoreInfoViewController& controller);
void prepareSoundInputMoreInfoScene(MoreInfoViewController& controller);

inline constexpr double moreInfoWindowWidth = 500;
inline constexpr double moreInfoWindowHeight = 300;

}  // namespace zentrel
