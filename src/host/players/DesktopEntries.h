#pragma once

#include <string>

namespace zentrel::host {

// The desktop's applications as their desktop entries describe them, found where the desktop
// looks for them (XDG data folders) and started as the desktop starts them. Main thread only.

// The id ("name.desktop") of the default application for files of `mimeType`; empty when there is none.
std::string defaultApplicationFor(const std::string& mimeType);

enum class LaunchResult { Started, NotInstalled, Failed };
// Starts the application of the desktop entry `desktopId`, without files; a failure's reason in `error`.
LaunchResult launchDesktopEntry(const std::string& desktopId, std::string& error);

}  // namespace zentrel::host
