/*
 * Writes the desktop entry and the mimeapps.list defaults by hand. registerScheme builds the
 * scheme's MIME types, the entry text and the merged mimeapps.list text, then writes each file
 * only where it differs; keepEntryCurrent reads the types back out of the entry on disk and
 * rewrites it for the current executable. The static text builders only take and return strings,
 * so file access stays in contentsOf and writeIfChanged.
 */
#include "host/auth/model/URLSchemeHandlerEntry.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "host/desktop/model/DesktopActions.h"
#include "kit/foundation/Log.h"
#include "kit/foundation/WriteDataAtomically.h"

namespace zentrel::host {
namespace {

constexpr std::string_view logCategory = "urlscheme";
constexpr std::string_view defaultsGroup = "[Default Applications]";

std::string lowercase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// The variable counts only when it holds an absolute path; otherwise the folder lies under an
// absolute HOME, and there is none when HOME is unset or relative.
std::optional<std::filesystem::path> folderFromEnvironment(const char* variable, const char* underHome) {
  if (const char* value = std::getenv(variable); value && *value == '/') return std::filesystem::path(value);
  const char* home = std::getenv("HOME");
  if (!home || *home != '/') return std::nullopt;
  return std::filesystem::path(home) / underHome;
}

// The Exec key's argument: always quoted, with the characters that quoting reserves escaped, then
// escaped again as a string value; "%" doubled so that no field code comes from the path.
std::optional<std::string> quotedExecArgument(const std::string& path) {
  std::string quoted = "\"";
  for (const unsigned char c : path) {
    // Control characters have no escape in this quoting, so such a path yields none and the
    // callers log and write nothing.
    if (c < 0x20 || c == 0x7F) return std::nullopt;
    if (c == '"' || c == '`' || c == '$') {
      quoted += '\\';
      quoted += static_cast<char>(c);
    } else if (c == '\\') {
      // One backslash becomes two inside the quotes, then each of those is doubled again for the
      // string value: a\b is written as a\\\\b.
      quoted += "\\\\\\\\";
    } else if (c == '%') {
      quoted += "%%";
    } else {
      quoted += static_cast<char>(c);
    }
  }
  return quoted + "\"";
}

std::string contentsOf(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  std::ostringstream text;
  text << stream.rdbuf();
  return text.str();
}

bool writeIfChanged(const std::filesystem::path& file, const std::string& text) {
  // Equal content counts as success without touching the file, so repeated launches leave it as it
  // is.
  if (contentsOf(file) == text) return true;
  std::error_code ignored;
  // A folder that cannot be made is not reported here; it shows up as the atomic write's failure
  // below.
  std::filesystem::create_directories(file.parent_path(), ignored);
  if (kit::writeDataAtomically(file, {text.begin(), text.end()}, kit::FileReaders::everyone)) return true;
  kit::logMessage(logCategory, "cannot write " + file.string(), kit::LogLevel::error);
  return false;
}

std::string trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace

URLSchemeHandlerEntry::URLSchemeHandlerEntry(std::filesystem::path dataHome, std::filesystem::path configHome,
                                             std::filesystem::path executable)
    : dataHome(std::move(dataHome)), configHome(std::move(configHome)), executable(std::move(executable)) {}

std::optional<URLSchemeHandlerEntry> URLSchemeHandlerEntry::forThisProgram() {
  const auto data = folderFromEnvironment("XDG_DATA_HOME", ".local/share");
  const auto config = folderFromEnvironment("XDG_CONFIG_HOME", ".config");
  std::error_code error;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  // The executable comes from the /proc/self/exe link; a failed read, like a missing folder, gives
  // none.
  if (!data || !config || error) return std::nullopt;
  return URLSchemeHandlerEntry(*data, *config, self);
}

bool URLSchemeHandlerEntry::registerScheme(const std::string& scheme) const {
  const auto types = mimeTypesForScheme(scheme);
  const auto entry = desktopEntryText(executable, types);
  if (!entry) {
    kit::logMessage(logCategory, "cannot name this program in a desktop entry: its path holds control characters",
                    kit::LogLevel::error);
    return false;
  }
  const auto mimeApps = configHome / "mimeapps.list";
  // The entry is written first, and because of && a failed entry write leaves mimeapps.list
  // untouched.
  return writeIfChanged(dataHome / "applications" / desktopFileName, *entry) &&
         writeIfChanged(mimeApps, mimeAppsText(contentsOf(mimeApps), types));
}

bool URLSchemeHandlerEntry::keepEntryCurrent() const {
  const auto file = dataHome / "applications" / desktopFileName;
  // The types come from the entry already on disk, so a launch keeps the schemes registerScheme
  // put there; a missing entry is written with no MimeType line.
  const auto entry = desktopEntryText(executable, mimeTypesOf(contentsOf(file)));
  if (!entry) {
    kit::logMessage(logCategory, "cannot name this program in a desktop entry: its path holds control characters",
                    kit::LogLevel::error);
    return false;
  }
  return writeIfChanged(file, *entry);
}

std::vector<std::string> URLSchemeHandlerEntry::mimeTypesOf(std::string_view entry) {
  std::vector<std::string> types;
  std::istringstream lines{std::string(entry)};
  for (std::string line; std::getline(lines, line);) {
    const auto text = trimmed(line);
    if (!text.starts_with("MimeType=")) continue;
    // Every MimeType= line counts, and empty items between semicolons are dropped: a;b;; gives a
    // and b.
    std::istringstream list{text.substr(std::string_view("MimeType=").size())};
    for (std::string type; std::getline(list, type, ';');)
      if (!type.empty()) types.push_back(type);
  }
  return types;
}

std::vector<std::string> URLSchemeHandlerEntry::mimeTypesForScheme(const std::string& scheme) {
  std::vector<std::string> types{"x-scheme-handler/" + lowercase(scheme)};
  // For MyApp this gives x-scheme-handler/myapp and x-scheme-handler/MyApp; an already lower-case
  // scheme gives one type.
  if (lowercase(scheme) != scheme) types.push_back("x-scheme-handler/" + scheme);
  return types;
}

std::optional<std::string> URLSchemeHandlerEntry::desktopEntryText(const std::filesystem::path& executable,
                                                                   const std::vector<std::string>& mimeTypes) {
  const auto argument = quotedExecArgument(executable.string());
  if (!argument) return std::nullopt;
  std::string types;
  for (const auto& type : mimeTypes) types += type + ";";
  std::string actions;
  std::string actionGroups;
  // Each desktop action is listed under Actions and gets its own group, whose Exec runs the same
  // quoted executable with that action's option.
  for (const auto& action : desktopActions) {
    actions += std::string(action.action) + ";";
    actionGroups += "\n[Desktop Action " + std::string(action.action) + "]\nName=" + action.title + "\nExec=" +
                    *argument + " " + action.option + "\n";
  }
  // The main Exec passes one URL through the %u field code; the MimeType line is left out when
  // there are no types.
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=Zentrel\n"
         "Comment=Music display for the desktop's dock\n"
         "Exec=" +
         *argument +
         " %u\n" + (types.empty() ? std::string() : "MimeType=" + types + "\n") +
         "StartupNotify=false\n"
         "Actions=" +
         actions + "\n" + actionGroups;
}

std::string URLSchemeHandlerEntry::mimeAppsText(std::string_view existing, const std::vector<std::string>& mimeTypes) {
  std::string assignments;
  for (const auto& type : mimeTypes) assignments += type + "=" + std::string(desktopFileName) + "\n";

  std::string result;
  bool inDefaults = false;
  bool placed = false;
  std::istringstream lines{std::string(existing)};
  for (std::string line; std::getline(lines, line);) {
    const auto text = trimmed(line);
    // A group header switches inDefaults; the new assignments go right after the first [Default
    // Applications] header.
    if (!text.empty() && text.front() == '[') {
      inDefaults = text == defaultsGroup;
      result += line + "\n";
      if (inDefaults && !placed) {
        result += assignments;
        placed = true;
      }
      continue;
    }
    // Our types' earlier assignments in that group give way to the new ones.
    const auto key = trimmed(text.substr(0, text.find('=')));
    // Keys compare without case, and a line without = is kept as it stands. Under the defaults
    // group x-scheme-handler/myapp=other.desktop matches the type and is dropped; the same line
    // under another group stays.
    const bool replaced = inDefaults && text.find('=') != std::string::npos &&
                          std::any_of(mimeTypes.begin(), mimeTypes.end(),
                                      [&key](const std::string& type) { return lowercase(key) == lowercase(type); });
    if (!replaced) result += line + "\n";
  }
  // With no defaults group in the text, one is appended at the end with the assignments.
  if (!placed) {
    if (!result.empty() && result.back() != '\n') result += '\n';
    result += std::string(defaultsGroup) + "\n" + assignments;
  }
  return result;
}

}  // namespace zentrel::host
