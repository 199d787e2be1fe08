#pragma once

#include "app/ViewControllers/FloatingWindowController.h"

namespace zentrel {

// The about window; its content is the AboutViewController.
class AboutWindowController final : public FloatingWindowController {};

}  // namespace zentrel
