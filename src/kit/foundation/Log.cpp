/*
 * Formats each message as "category: message" and writes it to standard error and to syslog at the
 * priority matching its level.
 */
#include "kit/foundation/Log.h"

#include <syslog.h>

#include <cstdio>
#include <mutex>
#include <string>

namespace kit {
namespace {

int priorityOf(LogLevel level) {
  switch (level) {
    case LogLevel::debug:
      return LOG_DEBUG;
    case LogLevel::info:
      return LOG_INFO;
    case LogLevel::error:
      return LOG_ERR;
    case LogLevel::fault:
      return LOG_CRIT;
  }
  // Reached only for a value outside the four named levels.
  return LOG_INFO;
}

}  // namespace

void logMessage(std::string_view category, std::string_view message, LogLevel level) {
  static std::once_flag opened;
  // Opens the log once, even when several threads log first together.
  std::call_once(opened, [] { openlog("zentrel", LOG_PID, LOG_USER); });
  const std::string line = std::string(category) + ": " + std::string(message);
  std::fprintf(stderr, "zentrel %s\n", line.c_str());
  syslog(priorityOf(level), "%s", line.c_str());
}

}  // namespace kit
