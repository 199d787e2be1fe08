#pragma once

#include "kit/appkit/Menu.h"

namespace zentrel::host {

// Shows a kit menu as a desktop menu at the mouse and runs the chosen item's action once the menu
// has closed.
void popUpMenu(kit::Menu& menu, kit::Point location, kit::View& view);

}  // namespace zentrel::host
