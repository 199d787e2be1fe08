#include "host/LinuxHost.h"

#include <QApplication>
#include <QPixmapCache>
#include <cstdlib>

#include "host/AlertDialog.h"
#include "host/CompositorWatch.h"
#include "host/DesktopApplication.h"
#include "host/DisplayLink.h"
#include "host/HostWindowBackend.h"
#include "host/RunLoopDriver.h"
#include "host/ScreenTracker.h"
#include "host/SecretServiceKeychain.h"
#include "host/SecretServiceUnlockWatch.h"
#include "host/SingleInstance.h"
#include "host/auth/model/URLSchemeHandlerEntry.h"
#include "host/controls/RichText.h"
#include "host/players/PlayersHost.h"
#include "host/sound/SoundHost.h"
#include "host/status/PopUpMenu.h"
#include "host/status/StatusItemBackend.h"
#include "kit/appkit/Alert.h"
#include "kit/appkit/Application.h"
#include "kit/appkit/Menu.h"
#include "kit/appkit/StatusItem.h"
#include "kit/appkit/StringDrawing.h"
#include "kit/appkit/Window.h"
#include "kit/foundation/Log.h"
#include "kit/quartz/Layer.h"
#include "kit/security/Keychain.h"
#include "kit/services/WebAuthenticationSession.h"

namespace zentrel::host {
namespace {

bool isSet(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// Windows over the desktop's dock need positions, which only X11 grants; under a Wayland session
// the program runs through XWayland when it can.
void preferX11() {
  if (isSet("DISPLAY") && !isSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
}

bool registerCallbackScheme(const std::string& scheme) {
  const auto entry = URLSchemeHandlerEntry::forThisProgram();
  if (!entry) kit::logMessage("urlscheme", "cannot register the URL scheme: no home folder", kit::LogLevel::error);
  return entry && entry->registerScheme(scheme);
}

constexpr int pixmapCacheKiB = 2048;

}  // namespace

// Declared in the order they must exist: Qt first, kit's backends after it.
struct LinuxHost::Backends {
  Backends(int& argc, char** argv) : application(argc, argv) {
    QApplication::setApplicationName(QStringLiteral("Zentrel"));
    QApplication::setDesktopFileName(QStringLiteral("zentrel"));
    // Windows come and go with the players; only terminate ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    // Every icon Qt draws stays in its pixmap cache until the cache is full, and every track brings
    // new covers: with Qt's 10 MiB the program would grow for hundreds of tracks before it levelled
    // off. The desktop's own looks and the icons on show fit in far less.
    QPixmapCache::setCacheLimit(pixmapCacheKiB);
  }

  QApplication application;
  SingleInstance instance;
  RunLoopDriver runLoop;
  DisplayLink displayLink;
  CompositorWatch compositor;
  ScreenTracker screens;
  DesktopApplication desktop;
  PlayersHost players;
  SoundHost sound;
  SecretServiceUnlockWatch secretServiceUnlocks{QDBusConnection::sessionBus()};
};

LinuxHost::LinuxHost(int& argc, char** argv) {
  preferX11();
  backends = std::make_unique<Backends>(argc, argv);
  auto& displayLink = backends->displayLink;
  const auto& compositor = backends->compositor;
  kit::Window::setBackendFactory([&displayLink, &compositor](kit::Window& window) {
    return std::make_unique<HostWindowBackend>(window, displayLink, compositor);
  });
  kit::StatusItem::setBackendFactory([](kit::Window& window) { return std::make_unique<StatusItemBackend>(window); });
  kit::Menu::setPopUpHandler(popUpMenu);
  kit::Application::shared().setBackend(&backends->desktop);
  kit::Alert::setPresenter(runAlertDialog);
  kit::setStringMeasure(desktopSizeOfString);
  kit::Keychain::setStandard(std::make_shared<SecretServiceKeychain>());
  kit::WebAuthenticationSession::setCallbackSchemeRegistrar(registerCallbackScheme);
}

LinuxHost::~LinuxHost() {
  // kit's objects outlive this host; they must let go of Qt before Qt goes.
  auto& application = kit::Application::shared();
  application.setBackend(nullptr);
  application.setDelegate(nullptr);
  kit::Alert::setPresenter(nullptr);
  kit::setStringMeasure(nullptr);
  kit::WebAuthenticationSession::setCallbackSchemeRegistrar(nullptr);
  kit::Keychain::setStandard(nullptr);
  kit::Window::setBackendFactory(nullptr);
  kit::StatusItem::setBackendFactory(nullptr);
  kit::Menu::setPopUpHandler(nullptr);
}

bool LinuxHost::isOnlyInstance() {
  if (!backends->instance.claim()) return false;
  // The desktop entry offers the program's actions and follows the program when it moves.
  if (const auto entry = URLSchemeHandlerEntry::forThisProgram()) entry->keepEntryCurrent();
  // A first start for a desktop action performs it itself, once launched.
  if (const auto action = SingleInstance::desktopActionOfThisStart())
    kit::Application::shared().performDesktopAction(*action);
  return true;
}

int LinuxHost::run() { return QApplication::exec(); }

bool LinuxHost::hasDesktopSession() { return isSet("DISPLAY") || isSet("WAYLAND_DISPLAY"); }

}  // namespace zentrel::host
