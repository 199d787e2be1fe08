#pragma once

#include "app/ViewControllers/DockBarWindowController.h"

namespace zentrel {

// The window of the bar over a bottom Dock.
class BottomWindowController final : public DockBarWindowController {};

}  // namespace zentrel
