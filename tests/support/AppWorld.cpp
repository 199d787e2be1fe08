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

void resetSharedState() {
  zentrel::accessToken.store(std::nullopt);
  zentrel::refreshToken.store(std::nullopt);
  zentrel::webAPIConnected = false;
  zentrel::webAPINetworkError = false;
  zentrel::currentTrackID.store(std::nullopt);
  zentrel::currentArtistID.store(std::nullopt);
  zentrel::currentAlbumID.store(std::nullopt);
  zentrel::trackSavedInLibrary = false;
  zentrel::lastTokenRefreshTime.store(std::nullopt);
  zentrel::isFirstTokenRefresh = true;
  zentrel::trackDuration.reset();
  zentrel::trackPosition.reset();
  zentrel::trackProgressFraction.reset();
  zentrel::trackProgressTimerInterval.reset();
  zentrel::trackInfoList.clear();
  zentrel::dockWindowShown = false;
  zentrel::progressBarWindowShown = false;
  zentrel::fourierBarWidth = 0;
  zentrel::fourierBarHeight = 0;
  zentrel::toneBarWidth = 0;
  zentrel::toneBarHeight = 0;
  zentrel::emergencyPatternToggle = true;
  zentrel::updateCheckSucceeded = false;
  zentrel::updateCheckNetworkError = false;
  zentrel::updateAvailable = false;
  zentrel::latestVersion.store("0.0.0");
  zentrel::latestReleaseNotes.store("\u2022 ");
  zentrel::openSettingsOnUpdatesTab = false;
  zentrel::ArtworkCache::shared().removeAll();
}

void removeAllObservers() {
  kit::NotificationCenter::defaultCenter().removeAllObservers();
  kit::DistributedNotificationCenter::defaultCenter().removeAllObservers();
  kit::Workspace::shared().notificationCenter().removeAllObservers();
}

}  // namespace

AppWorld::AppWorld() {
  char pattern[] = "/tmp/zentrel-test-XXXXXX";
  folder = mkdtemp(pattern);
  removeAllObservers();
  resetSharedState();
  kit::UserDefaults::setStandard(std::make_unique<kit::UserDefaults>());
  kit::Application::shared().reset();
  kit::Application::shared().mainMenu()->setMenuBarHeight(menuBarHeight);
  kit::AppService::mainAppService().setAutostartFolder(folder / "autostart");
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
  kit::Screen::setScreens({});
  resetSharedState();
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

void AppWorld::setScreen(kit::Rect frame, kit::Rect visibleFrame, bool announce) {
  kit::Screen::setScreens({std::make_shared<kit::Screen>(frame, visibleFrame)});
  if (announce)
    kit::NotificationCenter::defaultCenter().postNotificationName(kit::applicationDidChangeScreenParametersNotification);
}

}  // namespace testsupport
