/*
 * Closes the information window when the settings window closes. The first viewDidAppear registers
 * a block observer for settingsWindowClosedNotification, and the destructor removes it. The block
 * holds the controller weakly, so the observation does not keep it alive. The block does nothing
 * once the controller is gone or its view has no window.
 */
#include "app/ViewControllers/MoreInfoViewController.h"

#include "app/Global/Global.h"
#include "kit/appkit/Window.h"
#include "kit/foundation/NotificationCenter.h"

namespace zentrel {

MoreInfoViewController::~MoreInfoViewController() {
  if (settingsWindowClosedObserver) kit::NotificationCenter::defaultCenter().removeObserver(*settingsWindowClosedObserver);
}

void MoreInfoViewController::viewDidAppear() {
  kit::ViewController::viewDidAppear();
  // One observation however often the view appears.
  if (settingsWindowClosedObserver) return;
  const std::weak_ptr<kit::ViewController> weakSelf = weak_from_this();
  settingsWindowClosedObserver = kit::NotificationCenter::defaultCenter().addObserverForName(
      settingsWindowClosedNotification, nullptr, [weakSelf](const kit::Notification&) {
        const auto self = weakSelf.lock();
        if (!self) return;
        if (kit::Window* window = self->view()->window()) window->close();
      });
}

}  // namespace zentrel
