#pragma once

#include "app/ViewControllers/DockBarWindowController.h"

namespace zentrel {

// The window of the bar over a right Dock.
class RightWindowController final : public DockBarWindowController {};

}  // namespace zentrel
