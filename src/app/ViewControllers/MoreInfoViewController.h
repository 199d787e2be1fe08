#pragma once

#include <optional>

#include "kit/appkit/ViewController.h"
#include "kit/foundation/ObserverToken.h"

namespace zentrel {

// The content of an information window that belongs to the settings window: once shown, its
// window closes when the settings window closes. Main thread only.
class MoreInfoViewController : public kit::ViewController {
 public:
  // The observation goes with the controller, which lives as long as its window is open.
  ~MoreInfoViewController() override;

  void viewDidAppear() override;

 private:
  std::optional<kit::ObserverToken> settingsWindowClosedObserver;
};

}  // namespace zentrel
