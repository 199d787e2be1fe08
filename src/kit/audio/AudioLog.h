#pragma once

#include <string_view>

namespace kit {

enum class LogLevel { debug, info, error, fault };

// The audio engine's general log category.
inline constexpr std::string_view generalLog = "general";

// One entry in the system journal (syslog, at the level's priority) and on standard error,
// naming the source file, function and line the caller gives. Safe from any thread.
void log(std::string_view items, std::string_view category, LogLevel level, std::string_view file,
         std::string_view function, int line);

}  // namespace kit
