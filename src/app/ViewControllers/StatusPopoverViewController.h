#pragma once

#include "kit/appkit/ViewController.h"

namespace zentrel {

// The now-playing popover of the status item.
class StatusPopoverViewController final : public kit::ViewController {};

}  // namespace zentrel
