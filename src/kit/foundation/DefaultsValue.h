#pragma once

#include <string>
#include <variant>

#include "kit/foundation/Date.h"

namespace kit {

// What the user defaults hold: booleans, numbers, texts and dates.
using DefaultsValue = std::variant<bool, double, std::string, Date>;

}  // namespace kit
