#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace kit {

// The user's well-known folders as the desktop names them (XDG user directories). Read afresh at
// every call, since the user may move them while the program runs. Main thread only.
class UserDirectories {
 public:
  // XDG_DOWNLOAD_DIR of $XDG_CONFIG_HOME/user-dirs.dirs (or ~/.config/user-dirs.dirs), else
  // ~/Downloads; none without a home folder. The folder is not checked for existence.
  static std::optional<std::filesystem::path> downloadsDirectory();

  // XDG_DOWNLOAD_DIR from the text of a user-dirs.dirs file. The file is shell syntax, but it is
  // never run: only a double-quoted absolute path or one starting with "$HOME/" counts, with
  // backslash escapes; the last such line wins; anything else is ignored.
  static std::optional<std::filesystem::path> downloadDirFromUserDirs(std::string_view fileText,
                                                                      const std::filesystem::path& home);

  // Tests put the Downloads folder where they like; none gives the user's own back.
  static void setDownloadsDirectoryOverride(std::optional<std::filesystem::path> folder);
};

}  // namespace kit
