#include <cstdio>
#include <memory>

#include "app/AppDelegate.h"
#include "app/StatusMenuController.h"
#include "app/Resources/BundleResources.h"
#include "host/LinuxHost.h"
#include "kit/appkit/ApplicationMain.h"

int main(int argc, char** argv) {
  if (!zentrel::host::LinuxHost::hasDesktopSession()) {
    std::fputs("zentrel: no desktop session (neither DISPLAY nor WAYLAND_DISPLAY is set); start it from a graphical session.\n",
               stderr);
    return 1;
  }
  zentrel::registerBundleResources();
  zentrel::host::LinuxHost host(argc, argv);
  if (!host.isOnlyInstance()) return 0;
  kit::applicationMain(host, [] {
    auto delegate = std::make_shared<zentrel::AppDelegate>();
    auto statusMenu = std::make_shared<zentrel::StatusMenuController>();
    statusMenu->awakeFromNib();
    return kit::MainInterface{delegate, {delegate, statusMenu}};
  });
  return 0;
}
