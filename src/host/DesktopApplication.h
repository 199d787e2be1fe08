#pragma once

#include "kit/appkit/Application.h"

namespace zentrel::host {

// What the desktop shows of the application: its icon is every window's icon, and under the
// regular activation policy its titled windows appear in the task bar. Main thread only.
class DesktopApplication final : public kit::ApplicationBackend {
 public:
  void activationPolicyChanged(kit::ActivationPolicy policy) override;
  void applicationIconImageChanged(const std::shared_ptr<kit::Image>& image) override;
  void activate() override;
  void terminate() override;
};

}  // namespace zentrel::host
