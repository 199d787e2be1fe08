#pragma once

#include <memory>

#include "kit/appkit/Button.h"
#include "kit/appkit/TextField.h"
#include "kit/appkit/ViewController.h"

namespace zentrel {

// The about window's content: the version, three web links and the copyright notice, filled each
// time the view loads. Main thread only.
class AboutViewController final : public kit::ViewController {
 public:
  void viewDidLoad() override;

  // Actions: each opens its page in the user's browser; the window stays open.
  void morvaneComLinkClicked(kit::Control& sender);
  void supportLinkClicked(kit::Control& sender);
  void audioPackageLinkClicked(kit::Control& sender);

  // Outlets, connected by the storyboard.
  std::weak_ptr<kit::TextField> versionTextField;
  std::weak_ptr<kit::Button> morvaneComLink;
  std::weak_ptr<kit::Button> supportLink;
  std::weak_ptr<kit::Button> audioPackageLink;
  std::weak_ptr<kit::TextField> copyrightTextField;
};

}  // namespace zentrel
