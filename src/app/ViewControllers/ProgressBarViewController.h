#pragma once

#include "kit/appkit/ViewController.h"

namespace zentrel {

class ProgressBarViewController final : public kit::ViewController {
 public:
  void viewWillDisappear() override;
};

}  // namespace zentrel
