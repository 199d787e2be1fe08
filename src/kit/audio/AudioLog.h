#pragma once

#include <string_view>

#include "kit/foundation/Log.h"

namespace kit {

// The audio engine's general log category.
inline constexpr std::string_view generalLog = "general";

// One log entry that names the source file, function and line the caller gives.
void log(std::string_view items, std::string_view category, LogLevel level, std::string_view file,
         std::string_view function, int line);

}  // namespace kit
