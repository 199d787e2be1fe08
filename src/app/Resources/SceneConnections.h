#pragma once

#include <string>

namespace zentrel {

// The storyboard's own connections that open a window (the desktop entry's actions, the settings
// window's buttons): the window of `identifier`'s scene comes forward when it is already open, and
// opens otherwise. Main thread only.
void showWindowOfScene(const std::string& identifier);

}  // namespace zentrel
