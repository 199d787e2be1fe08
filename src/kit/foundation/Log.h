#pragma once

#include <string_view>

namespace kit {

enum class LogLevel { debug, info, error, fault };

// Writes one line to standard error and to the system journal (syslog, at the level's priority).
// Safe from any thread. Never pass a secret: the journal is readable by the user's other programs.
void logMessage(std::string_view category, std::string_view message, LogLevel level = LogLevel::info);

}  // namespace kit
