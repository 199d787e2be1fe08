#pragma once

#include "app/ViewControllers/DockBarWindowController.h"

namespace zentrel {

// The window of the bar over a left Dock.
class LeftWindowController final : public DockBarWindowController {};

}  // namespace zentrel
