#pragma once

#include <optional>
#include <string>

#include "kit/appkit/Appearance.h"
#include "kit/appkit/View.h"

namespace kit {

// A view that blurs what lies behind it; its appearance tells the host how to tint the blur.
class VisualEffectView : public View {
 public:
  using View::View;

  // None follows the window's appearance.
  const std::optional<std::string>& appearance() const { return appearanceName; }
  void setAppearance(std::string name);

 private:
  std::optional<std::string> appearanceName;
};

}  // namespace kit
