#pragma once

#include <memory>

#include "kit/appkit/ApplicationMain.h"

namespace zentrel::host {

// Zentrel on the Linux desktop: Qt's application and event loop, which drives kit's main run
// loop, and every kit backend (screens, windows, the application, alerts, players, sound).
// Construct it once on the main thread, only when a desktop session is reachable.
class LinuxHost final : public kit::PlatformHost {
 public:
  LinuxHost(int& argc, char** argv);
  ~LinuxHost() override;

  // Runs until the application terminates; answers the exit status.
  int run() override;

  // False when Zentrel already runs in this session: it was handed what this start is for (a
  // desktop action, else reopen), and this start ends.
  bool isOnlyInstance();

  // DISPLAY or WAYLAND_DISPLAY names a session to show windows on.
  static bool hasDesktopSession();

 private:
  struct Backends;
  std::unique_ptr<Backends> backends;
};

}  // namespace zentrel::host
