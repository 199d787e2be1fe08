#pragma once

#include <string>

namespace zentrel::host {

// Logs `line` under "players" the first time only: a player that breaks the protocol does so on
// every change and every question, and the log says it once. Any thread.
void logPlayerFaultOnce(const std::string& line);

}  // namespace zentrel::host
