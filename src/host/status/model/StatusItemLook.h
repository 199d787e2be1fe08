#pragma once

#include <memory>
#include <string>

#include "kit/appkit/Button.h"

namespace zentrel::host {

// What the desktop's status area is given of the status item's button: the icon to publish and
// the label that indicator hosts show beside it, no longer than one line can show (shownText).
struct StatusItemLook {
  std::shared_ptr<kit::Image> icon;
  std::string label;
};

// The icon stays whatever the button's image position says: many panels draw no label, and an
// item without an icon would vanish there, and with it the only way to the popover.
StatusItemLook statusItemLook(const kit::Button& button);

}  // namespace zentrel::host
