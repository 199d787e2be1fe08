/*
 * Puts the process-wide state the app reads (observers, shared state, artwork cache, defaults,
 * application, screens, alert presenter) into a known start for one test; the destructor puts it
 * back and deletes the temporary folder.
 */
#include "support/AppWorld.h"

#include <cstdlib>

#include "app/Global/ArtworkCache.h"
#include "app/Global/Global.h"
#include "app/Resources/BundleResources.h"
#include "kit/appkit/Application.h"
#include "kit/appkit/Screen.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/services/AppService.h"

namespace testsupport {
namespace {

void removeAllObservers() {
  kit::NotificationCenter::defaultCenter().removeAllObservers();
  kit::DistributedNotificationCenter::defaultCenter().removeAllObservers();
  kit::Workspace::shared().notificationCenter().removeAllObservers();
}

}  // namespace

AppWorld::AppWorld() {
  // mkdtemp replaces the six X's with a unique name and creates the folder.
  char pattern[] = "/tmp/zentrel-test-XXXXXX";
  folder = mkdtemp(pattern);
  removeAllObservers();
  zentrel::resetSharedState();
  zentrel::ArtworkCache::shared().removeAll();
  kit::UserDefaults::setStandard(std::make_unique<kit::UserDefaults>());
  kit::Application::shared().reset();
  kit::Application::shared().mainMenu()->setMenuBarHeight(menuBarHeight);
  // Inside the temporary folder, so the destructor's removal takes it too.
  kit::AppService::mainAppService().setAutostartFolder(folder / "autostart");
  // Records each alert without showing it and answers as if its first button were pressed.
  kit::Alert::setPresenter([this](const kit::Alert& alert) {
    alerts.push_back(alert);
    return kit::ModalResponse::AlertFirstButtonReturn;
  });
  setScreen(screenFrame, bottomDockVisibleFrame);
  zentrel::registerBundleResources();
}

AppWorld::~AppWorld() {
  removeAllObservers();
  kit::Alert::setPresenter(nullptr);
  kit::UserDefaults::setStandard(std::make_unique<kit::UserDefaults>());
  kit::Application::shared().reset();
  // Leaves no screen behind for the next test.
  kit::Screen::setScreens({});
  zentrel::resetSharedState();
  zentrel::ArtworkCache::shared().removeAll();
  // The error_code overload of remove_all reports failure instead of throwing, which a destructor
  // must not.
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

void AppWorld::setScreen(kit::Rect frame, kit::Rect visibleFrame, bool announce) {
  kit::Screen::setScreens({std::make_shared<kit::Screen>(frame, visibleFrame)});
  if (announce)
    kit::NotificationCenter::defaultCenter().postNotificationName(kit::applicationDidChangeScreenParametersNotification);
}

}  // namespace testsupport
