#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zentrel::host {

// How the desktop hands URLs of the program's own scheme back to it: a user-level desktop entry
// ($XDG_DATA_HOME/applications/zentrel.desktop) that names this executable, offers its desktop
// actions (Settings, About) and handles the scheme,
// and the user's choice of it as the scheme's default handler ($XDG_CONFIG_HOME/mimeapps.list), both
// written the way the freedesktop.org specifications describe, without running any tool. The
// desktop then starts the executable with the URL, and that start forwards it to the running one.
class URLSchemeHandlerEntry {
 public:
  URLSchemeHandlerEntry(std::filesystem::path dataHome, std::filesystem::path configHome,
                        std::filesystem::path executable);

  // The user's folders from the environment and this process's executable; none without a home.
  static std::optional<URLSchemeHandlerEntry> forThisProgram();

  // Writes what differs from what is there; false (with a log line) when it cannot.
  bool registerScheme(const std::string& scheme) const;
  // Writes the entry afresh for this executable, with the schemes the entry there names already
  // (none when there is no entry): what each launch does, so the entry follows a moved program.
  bool keepEntryCurrent() const;

  static constexpr std::string_view desktopFileName = "zentrel.desktop";

  // The MIME types that stand for a scheme. Schemes ignore case, but not every desktop folds it
  // before looking the type up: both the lower-case and the given spelling are named.
  static std::vector<std::string> mimeTypesForScheme(const std::string& scheme);
  // None for a path that a desktop entry cannot hold (control characters).
  static std::optional<std::string> desktopEntryText(const std::filesystem::path& executable,
                                                     const std::vector<std::string>& mimeTypes);
  // The mimeapps.list text with the entry as the default handler of each type, all else kept.
  static std::string mimeAppsText(std::string_view existing, const std::vector<std::string>& mimeTypes);
  // The MIME types an entry's text names.
  static std::vector<std::string> mimeTypesOf(std::string_view entry);

 private:
  std::filesystem::path dataHome;
  std::filesystem::path configHome;
  std::filesystem::path executable;
};

}  // namespace zentrel::host
