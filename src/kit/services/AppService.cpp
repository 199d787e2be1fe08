/*
 * Writes, removes and checks an XDG autostart desktop entry in a folder chosen at construction or
 * set by tests. Registering writes the entry to a side file and renames it onto the final name, so
 * a failed write leaves any earlier entry untouched. Filesystem errors come back as their messages
 * rather than as exceptions.
 */
#include "kit/services/AppService.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

namespace kit {
namespace {

std::filesystem::path standardAutostartFolder() {
  // XDG_CONFIG_HOME counts only when it is an absolute path, otherwise HOME is used. With neither,
  // the empty path makes registerService fail.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/')
    return std::filesystem::path(xdg) / "autostart";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".config" / "autostart";
  return {};
}

std::filesystem::path programPath() {
  std::error_code error;
  // The running executable's path, read from the Linux proc link. If that read fails, the Exec
  // line gets a bare program name instead.
  auto path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path("zentrel") : path;
}

// Exec keys quote arguments with double quotes and escape these characters inside them.
std::string quotedExec(const std::string& path) {
  std::string quoted = "\"";
  for (const char c : path) {
    // For example, /opt/a$b is written as "/opt/a\$b", quotes included.
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

}  // namespace

AppService& AppService::mainAppService() {
  static AppService service;
  return service;
}

AppService::AppService() : autostart(standardAutostartFolder()) {}

std::filesystem::path AppService::entryPath() const { return autostart / "zentrel.desktop"; }

std::optional<std::string> AppService::registerService() {
  if (autostart.empty()) return "no autostart folder";
  std::error_code error;
  std::filesystem::create_directories(autostart, error);
  if (error) return error.message();
  const auto path = entryPath();
  auto temporary = path;
  temporary += ".saving";
  {
    std::ofstream entry(temporary, std::ios::trunc);
    entry << "[Desktop Entry]\n"
             "Type=Application\n"
             "Name=Zentrel\n"
             "Comment=Music display over the dock\n"
             "Exec="
          << quotedExec(programPath().string())
          << "\n"
             "X-GNOME-Autostart-enabled=true\n";
    if (!entry.flush()) return "could not write " + temporary.string();
  }
  std::filesystem::rename(temporary, path, error);
  if (error) return error.message();
  return std::nullopt;
}

std::optional<std::string> AppService::unregisterService() {
  std::error_code error;
  std::filesystem::remove(entryPath(), error);
  if (error) return error.message();
  return std::nullopt;
}

bool AppService::isRegistered() const {
  std::error_code error;
  return std::filesystem::exists(entryPath(), error);
}

}  // namespace kit
