#include "kit/audio/AudioLog.h"

#include <syslog.h>

#include <array>
#include <cstdio>
#include <mutex>
#include <string>

namespace kit {
namespace {

struct LevelRow {
  LogLevel level;
  const char* name;
  int priority;
};

constexpr std::array levels{
    LevelRow{LogLevel::debug, "debug", LOG_DEBUG},
    LevelRow{LogLevel::info, "info", LOG_INFO},
    LevelRow{LogLevel::error, "error", LOG_ERR},
    LevelRow{LogLevel::fault, "fault", LOG_CRIT},
};

const LevelRow& rowFor(LogLevel level) {
  for (const auto& row : levels)
    if (row.level == level) return row;
  return levels[1];
}

}  // namespace

void log(std::string_view items, std::string_view category, LogLevel level, std::string_view file,
         std::string_view function, int line) {
  static std::once_flag opened;
  std::call_once(opened, [] { openlog("zentrel", LOG_PID, LOG_USER); });
  const LevelRow& row = rowFor(level);
  std::string entry;
  entry.append("[").append(category).append("] ").append(row.name).append(" ");
  entry.append(file).append(":").append(std::to_string(line)).append(" ");
  entry.append(function).append(": ").append(items);
  std::fprintf(stderr, "zentrel %s\n", entry.c_str());
  syslog(row.priority, "%s", entry.c_str());
}

}  // namespace kit
