#pragma once

#include "app/ViewControllers/FloatingWindowController.h"

namespace zentrel {

// The information window on the sound input, opened from the settings window.
class SoundInputMoreInfoWindowController final : public FloatingWindowController {};

}  // namespace zentrel
