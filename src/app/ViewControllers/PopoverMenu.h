#pragma once

#include <memory>

#include "kit/appkit/Menu.h"

namespace zentrel {

// The popover's menu: "Settings…", "About Zentrel" and "Quit Zentrel".
std::shared_ptr<kit::Menu> makePopoverMenu();

}  // namespace zentrel
