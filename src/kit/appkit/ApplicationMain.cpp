/*
 * Keeps the loaded interface alive until the run ends, installs its delegate, and queues
 * finishLaunching for the host loop's first pass.
 */
#include "kit/appkit/ApplicationMain.h"

#include "kit/foundation/DispatchQueue.h"

namespace kit {

int applicationMain(PlatformHost& host, const std::function<MainInterface()>& loadMainInterface) {
  const MainInterface interface = loadMainInterface();
  auto& application = Application::shared();
  application.setDelegate(interface.delegate);
  DispatchQueue::main().async([&application] { application.finishLaunching(); });
  return host.run();
}

}  // namespace kit
