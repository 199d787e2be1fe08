/*
 * Remembers every line it has logged in one process-wide set under a mutex, and logs only lines
 * not yet in that set.
 */
#include "host/players/model/PlayerFaultLog.h"

#include <mutex>
#include <set>

#include "kit/foundation/Log.h"

namespace zentrel::host {

void logPlayerFaultOnce(const std::string& line) {
  static std::mutex mutex;
  static std::set<std::string> logged;
  std::lock_guard lock(mutex);
  if (logged.insert(line).second) kit::logMessage("players", line);
}

}  // namespace zentrel::host
