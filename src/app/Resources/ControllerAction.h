#pragma once

#include <memory>

#include "kit/appkit/Action.h"
#include "kit/appkit/Control.h"

namespace zentrel {

// The action that sends `action` to `controller` while it lives: controls never keep their
// controller alive. The controller must already be owned by a shared pointer.
template <class Controller>
kit::Action sendTo(Controller& controller, void (Controller::*action)(kit::Control&)) {
  const std::weak_ptr<Controller> weakController = std::static_pointer_cast<Controller>(controller.shared_from_this());
  return [weakController, action](kit::Control& sender) {
    if (const auto target = weakController.lock()) (target.get()->*action)(sender);
  };
}

}  // namespace zentrel
