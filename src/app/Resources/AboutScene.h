#pragma once

namespace zentrel {

class AboutViewController;

// The about window's texts and links, with the controller's outlets and actions connected.
void prepareAboutScene(AboutViewController& controller);

inline constexpr double aboutWindowWidth = 360;
inline constexpr double aboutWindowHeight = 260;

}  // namespace zentrel
