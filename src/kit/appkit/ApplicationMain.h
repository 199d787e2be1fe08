#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "kit/appkit/Application.h"

namespace kit {

// The desktop backend: it runs the event loop that drives kit's main run loop until the
// application terminates, and answers the exit status.
class PlatformHost {
 public:
  virtual ~PlatformHost() = default;
  virtual int run() = 0;
};

// The objects of the main interface, kept alive for the run.
struct MainInterface {
  std::shared_ptr<ApplicationDelegate> delegate;
  std::vector<std::shared_ptr<void>> objects;
};

// Loads the main interface, finishes launching on the first pass of the run loop and runs the
// host's loop.
int applicationMain(PlatformHost& host, const std::function<MainInterface()>& loadMainInterface);

}  // namespace kit
