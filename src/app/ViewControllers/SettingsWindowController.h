#pragma once

#include "app/ViewControllers/FloatingWindowController.h"

namespace zentrel {

// The settings window; its content is the SettingsViewController.
class SettingsWindowController final : public FloatingWindowController {};

}  // namespace zentrel
