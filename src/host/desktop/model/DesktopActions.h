#pragma once

namespace zentrel::host {

// The actions of the program's desktop entry: the name of its "[Desktop Action …]" group (the
// storyboard registers the same names), the title the desktop shows, the option that starts the
// program for it, and the session-bus method that hands it to a running instance.
struct DesktopAction {
  const char* action;
  const char* title;
  const char* option;
  const char* method;
};

inline constexpr DesktopAction desktopActions[] = {
    {"settings", "Settings", "--settings", "OpenSettings"},
    {"about", "About", "--about", "OpenAbout"},
};

}  // namespace zentrel::host
