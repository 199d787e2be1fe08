#pragma once

#include <string_view>

namespace kit {

// Writes one line to standard error and to the system journal (syslog). Safe from any thread.
// Never pass a secret: the journal is readable by the user's other programs.
void logMessage(std::string_view category, std::string_view message);

}  // namespace kit
