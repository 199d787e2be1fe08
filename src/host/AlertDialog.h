#pragma once

#include "kit/appkit/Alert.h"

namespace zentrel::host {

// Shows the alert as a modal message box with its single default button, and waits for it.
kit::ModalResponse runAlertDialog(const kit::Alert& alert);

}  // namespace zentrel::host
