/*
 * Finds the user's downloads folder: a test override first, then the XDG_DOWNLOAD_DIR line of
 * user-dirs.dirs under the config home, then Downloads under HOME. downloadsDirectory reads the
 * environment and the file on every call and hands the text to downloadDirFromUserDirs. That
 * function scans the text line by line with trimmedLeft, quoted and resolved, reading the shell
 * syntax without running it. The override is a function-local static that downloadsDirectory reads
 * and setDownloadsDirectoryOverride replaces.
 */
#include "kit/foundation/UserDirectories.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace kit {
namespace {

// Empty means no override; a set value is returned as is, even if it does not exist.
std::optional<std::filesystem::path>& downloadsOverride() {
  static std::optional<std::filesystem::path> folder;
  return folder;
}

std::optional<std::filesystem::path> absoluteFromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  // Unset, empty or relative values count as absent. For example, HOME=relative/dir gives none, so
  // no path is ever built on a home that depends on the working directory.
  if (!value || value[0] != '/') return std::nullopt;
  return std::filesystem::path(value);
}

std::string_view trimmedLeft(std::string_view text) {
  const auto start = text.find_first_not_of(" \t");
  // A line of only blanks gives an empty view, which never starts with the key.
  return start == std::string_view::npos ? std::string_view{} : text.substr(start);
}

// The text between the quotes of `"…"`, escapes resolved; none when the quotes do not close.
std::optional<std::string> quoted(std::string_view text) {
  if (text.empty() || text.front() != '"') return std::nullopt;
  std::string value;
  for (std::size_t i = 1; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') return value;
    // A backslash makes the next character literal, so the text "a\"b" (with its quotes) gives a"b
    // and the escaped quote does not close.
    if (c == '\\' && i + 1 < text.size()) ++i;
    value += text[i];
  }
  return std::nullopt;
}

std::optional<std::filesystem::path> resolved(const std::string& value, const std::filesystem::path& home) {
  constexpr std::string_view homePrefix = "$HOME";
  if (value.starts_with('/')) return std::filesystem::path(value);
  // Only the literal $HOME prefix is expanded; no other variable or tilde is. For example,
  // "$XDG_X/Dl" gives none.
  if (!value.starts_with(homePrefix)) return std::nullopt;
  const std::string rest = value.substr(homePrefix.size());
  if (rest.empty()) return home;
  // This refuses "$HOMEX" as well as a relative path: "$HOME" alone gives home, and "$HOME/Dl"
  // gives home/Dl.
  if (!rest.starts_with('/')) return std::nullopt;
  // relative_path drops the leading slash of "/Dl". Appending an absolute path would otherwise
  // replace home entirely.
  return home / std::filesystem::path(rest).relative_path();
}

}  // namespace

std::optional<std::filesystem::path> UserDirectories::downloadDirFromUserDirs(std::string_view fileText,
                                                                              const std::filesystem::path& home) {
  constexpr std::string_view key = "XDG_DOWNLOAD_DIR=";
  std::optional<std::filesystem::path> found;
  std::istringstream lines{std::string(fileText)};
  for (std::string line; std::getline(lines, line);) {
    const std::string_view assignment = trimmedLeft(line);
    if (!assignment.starts_with(key)) continue;
    const auto value = quoted(assignment.substr(key.size()));
    if (!value) continue;
    // Each later valid line overwrites the earlier find, so the last one wins. A line that does
    // not resolve keeps what was found before.
    if (auto folder = resolved(*value, home)) found = std::move(folder);
  }
  return found;
}

std::optional<std::filesystem::path> UserDirectories::downloadsDirectory() {
  if (downloadsOverride()) return downloadsOverride();
  const auto home = absoluteFromEnvironment("HOME");
  if (!home) return std::nullopt;
  // An unset or relative XDG_CONFIG_HOME falls back to ~/.config.
  const auto configHome = absoluteFromEnvironment("XDG_CONFIG_HOME").value_or(*home / ".config");
  std::ifstream file(configHome / "user-dirs.dirs");
  // A missing or unreadable file is no error; the ~/Downloads fallback applies.
  if (file) {
    std::ostringstream text;
    text << file.rdbuf();
    if (auto folder = downloadDirFromUserDirs(text.str(), *home)) return folder;
  }
  return *home / "Downloads";
}

void UserDirectories::setDownloadsDirectoryOverride(std::optional<std::filesystem::path> folder) {
  downloadsOverride() = std::move(folder);
}

}  // namespace kit
