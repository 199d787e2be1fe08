#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace kit {

// The program as a login item: an XDG autostart entry that starts it when the user logs in.
class AppService {
 public:
  static AppService& mainAppService();

  // Each answers the error, or none on success.
  std::optional<std::string> registerService();
  std::optional<std::string> unregisterService();
  bool isRegistered() const;

  // $XDG_CONFIG_HOME/autostart, else ~/.config/autostart; tests use a temporary folder.
  void setAutostartFolder(std::filesystem::path folder) { autostart = std::move(folder); }
  std::filesystem::path entryPath() const;

 private:
  AppService();
  std::filesystem::path autostart;
};

}  // namespace kit
