#include "kit/foundation/Log.h"

#include <syslog.h>

#include <cstdio>
#include <mutex>
#include <string>

namespace kit {

void logMessage(std::string_view category, std::string_view message) {
  static std::once_flag opened;
  std::call_once(opened, [] { openlog("zentrel", LOG_PID, LOG_USER); });
  const std::string line = std::string(category) + ": " + std::string(message);
  std::fprintf(stderr, "zentrel %s\n", line.c_str());
  syslog(LOG_NOTICE, "%s", line.c_str());
}

}  // namespace kit
