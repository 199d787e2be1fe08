#pragma once

#include <optional>
#include <string_view>

#include "kit/quartz/Color.h"

namespace zentrel {

// The colour names of the colour preferences, compared case-sensitively in the order of the table:
// "Red", "Green", "Blue", "Orange", "Yellow", "Brown", "Pink", "Purple", "Teal", "Indigo", "Cyan",
// "Magenta" and "Gray". None for any other name.
std::optional<kit::Color> colorNamed(std::string_view name);

// The same without "Gray": the Dock tint has no grey.
std::optional<kit::Color> tintColorNamed(std::string_view name);

// The tint's gradients, "Red Gradient" to "Magenta Gradient": the colour the gradient starts with.
std::optional<kit::Color> tintGradientColorNamed(std::string_view name);

}  // namespace zentrel
