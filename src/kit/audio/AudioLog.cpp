/*
 * Prefixes each log entry with its level's name and the caller's file, line and function, then
 * hands it to logMessage under the given category.
 */
#include "kit/audio/AudioLog.h"

#include <string>

namespace kit {
namespace {

std::string_view levelName(LogLevel level) {
  switch (level) {
    case LogLevel::debug:
      return "debug";
    case LogLevel::info:
      return "info";
    case LogLevel::error:
      return "error";
    case LogLevel::fault:
      return "fault";
  }
  return "info";
}

}  // namespace

void log(std::string_view items, std::string_view category, LogLevel level, std::string_view file,
         std::string_view function, int line) {
  std::string entry;
  // For error, a.cpp, f, 42 and x the entry reads "error a.cpp:42 f: x".
  entry.append(levelName(level)).append(" ");
  entry.append(file).append(":").append(std::to_string(line)).append(" ");
  entry.append(function).append(": ").append(items);
  logMessage(category, entry, level);
}

}  // namespace kit
