#pragma once

#include "app/ViewControllers/FloatingWindowController.h"

namespace zentrel {

// The information window on the visualizers, opened from the settings window.
class VisualizerMoreInfoWindowController final : public FloatingWindowController {};

}  // namespace zentrel
