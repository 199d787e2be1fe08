#pragma once

#include "app/ViewControllers/DockBarViewController.h"

namespace zentrel {

// The bar on a left or right Dock: the shared bar with no track view and no controls. The two
// sides differ only in their placement.
class SideViewController : public DockBarViewController {
 public:
  void viewDidLoad() override;
  void updateWindowFrame() override;

 protected:
  using DockBarViewController::DockBarViewController;

  std::span<const char* const> observedKeys() const override;
  void dispatchPreference(const std::string& keyPath) override;
  void handle(Event event) override;
};

}  // namespace zentrel
