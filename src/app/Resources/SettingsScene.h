#pragma once

namespace zentrel {

class SettingsViewController;

// The settings window's tabs and controls, bound to their preference keys, with the controller's
// outlets and actions connected; built when the controller loads its view.
void prepareSettingsScene(SettingsViewController& controller);

// The settings window's size, in points.
inline constexpr double settingsWindowWidth = 620;
inline constexpr double settingsWindowHeight = 480;

}  // namespace zentrel
