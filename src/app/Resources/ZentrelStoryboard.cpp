/*
 * Registers every window and popover scene of the "Zentrel" storyboard and the two desktop actions
 * that open its windows. Each window scene's factory makes a new window controller and gives it a
 * window builder. The builder styles a window from a WindowStyle, places user-opened windows in
 * the middle of the main screen, then creates the content controller and runs its prepare function
 * before handing it to the window. The popover scene is a bare view controller, prepared as soon
 * as it is made; registerZentrelStoryboard must run before any of these identifiers is
 * instantiated.
 */
#include <cmath>
#include <functional>
#include <memory>

#include "app/Resources/AboutScene.h"
#include "app/Resources/BundleResources.h"
#include "app/Resources/DockBarScene.h"
#include "app/Resources/MoreInfoScenes.h"
#include "app/Resources/ProgressBarScene.h"
#include "app/Resources/SceneConnections.h"
#include "app/Resources/SettingsScene.h"
#include "app/Resources/StatusPopoverScene.h"
#include "app/ViewControllers/AboutViewController.h"
#include "app/ViewControllers/AboutWindowController.h"
#include "app/ViewControllers/BottomViewController.h"
#include "app/ViewControllers/BottomWindowController.h"
#include "app/ViewControllers/LeftViewController.h"
#include "app/ViewControllers/LeftWindowController.h"
#include "app/ViewControllers/ProgressBarViewController.h"
#include "app/ViewControllers/ProgressBarWindowController.h"
#include "app/ViewControllers/RightViewController.h"
#include "app/ViewControllers/RightWindowController.h"
#include "app/ViewControllers/SettingsViewController.h"
#include "app/ViewControllers/SettingsWindowController.h"
#include "app/ViewControllers/SoundInputMoreInfoViewController.h"
#include "app/ViewControllers/SoundInputMoreInfoWindowController.h"
#include "app/ViewControllers/StatusPopoverViewController.h"
#include "app/ViewControllers/VisualizerMoreInfoViewController.h"
#include "app/ViewControllers/VisualizerMoreInfoWindowController.h"
#include "kit/appkit/Appearance.h"
#include "kit/appkit/Application.h"
#include "kit/appkit/Screen.h"
#include "kit/appkit/Storyboard.h"

namespace zentrel {
namespace {

// Every scene is registered under this one storyboard name, so controllers must open the
// storyboard by the same name to find them.
constexpr const char* storyboardName = "Zentrel";

struct WindowStyle {
  bool overlay;  // borderless, clear, out of the task bar and never focused
  // The window level, which decides which windows this one stays above.
  int level;
  // The window's title; overlays get one too, although they are borderless.
  const char* title;
  // Windows the user opens lie in the middle of the screen at this size; the owners of the
  // overlays place them.
  kit::Size size;
  // Controls on the Dock's dark ground take the dark appearance; none follows the desktop.
  const char* appearance = nullptr;
  // Windows the user only reads close on Escape.
  bool closesOnCancel = false;
};

// Shared by the bottom, left and right dock windows; the status level keeps them above ordinary
// windows, and the empty size is never used because overlays are not centred.
constexpr WindowStyle dockBarStyle{true, kit::statusWindowLevel, "Zentrel Dock Bar", {}, kit::appearanceNameVibrantDark};
// Unlike the dock bars it sits at the normal level and keeps the default appearance.
constexpr WindowStyle progressBarStyle{true, kit::normalWindowLevel, "Zentrel Progress Bar", {}};
constexpr WindowStyle settingsStyle{false, kit::floatingWindowLevel, "Zentrel Settings",
                                    {settingsWindowWidth, settingsWindowHeight}};
// The two trailing values leave the appearance at the window's default and make Escape close the
// window.
constexpr WindowStyle aboutStyle{false, kit::floatingWindowLevel, "About Zentrel", {aboutWindowWidth, aboutWindowHeight},
                                 nullptr, true};
constexpr WindowStyle visualizerInfoStyle{false, kit::floatingWindowLevel, "Zentrel: Visualizers",
                                          {moreInfoWindowWidth, moreInfoWindowHeight}, nullptr, true};
constexpr WindowStyle soundInputInfoStyle{false, kit::floatingWindowLevel, "Zentrel: Sound Input",
                                          {moreInfoWindowWidth, moreInfoWindowHeight}, nullptr, true};

// Centres within the screen's visible frame and rounds the origin, for example a 600×400 window in
// a frame at (0,25) sized 1440×875 gets x = round(420) = 420 and y = round(262.5) = 263. With no
// main screen the area is empty, so the origin becomes minus half the size, (-300,-200) here.
kit::Rect centredOnMainScreen(kit::Size size) {
  const auto screen = kit::Screen::mainScreen();
  const kit::Rect area = screen ? screen->visibleFrame() : kit::Rect{};
  return kit::makeRect(std::round(area.origin.x + (area.size.width - size.width) / 2),
                       std::round(area.origin.y + (area.size.height - size.height) / 2), size.width, size.height);
}

// `prepareContent` gives the content controller its view tree before the window loads it.
template <class WindowControllerClass, class ContentClass>
void registerWindowScene(const char* identifier, WindowStyle style,
                         std::function<void(ContentClass&)> prepareContent = nullptr) {
  // The style and prepare function are copied into the factory, so each instantiation builds a
  // fresh controller and, when the controller asks, a fresh window and content controller.
  kit::Storyboard::registerScene(storyboardName, identifier, [style, prepareContent] {
    auto controller = std::make_shared<WindowControllerClass>();
    controller->setWindowBuilder([style, prepareContent](kit::WindowController&) {
      auto window = std::make_shared<kit::Window>();
      // Overlay windows get no border, stay out of the task bar and cast no shadow; user windows
      // get a border and a shadow.
      window->setBorderless(style.overlay);
      window->setAuxiliary(style.overlay);
      window->setHasShadow(!style.overlay);
      window->setLevel(style.level);
      window->setTitle(style.title);
      // A null appearance leaves the window's own appearance in place rather than forcing one.
      if (style.appearance) window->setAppearance(style.appearance);
      window->setClosesOnCancel(style.closesOnCancel);
      if (!style.overlay) {
        // Only windows the user opens keep their controller while they are visible and are placed
        // here; overlays keep their default frame until their owners move them.
        window->setKeepsControllerWhileVisible(true);
        // Before the content arrives, which then loads at the window's size.
        window->setFrame(centredOnMainScreen(style.size), false);
      }
      // The content controller is prepared before it is set on the window, so its outlets and
      // actions exist when the window loads its view.
      auto content = std::make_shared<ContentClass>();
      if (prepareContent) prepareContent(*content);
      window->setContentViewController(content);
      return window;
    });
    return controller;
  });
}

}  // namespace

// Each call ties an identifier to a pair of controller classes, a style and the function that
// builds the content's view tree.
void registerZentrelStoryboard() {
  registerWindowScene<BottomWindowController, BottomViewController>("Bottom Window Controller", dockBarStyle,
                                                                    prepareBottomBarScene);
  registerWindowScene<LeftWindowController, LeftViewController>("Left Window Controller", dockBarStyle,
                                                                prepareSideBarScene);
  // The left and right windows share the same side-bar view tree and dock style; only their
  // controller classes differ.
  registerWindowScene<RightWindowController, RightViewController>("Right Window Controller", dockBarStyle,
                                                                  prepareSideBarScene);
  registerWindowScene<ProgressBarWindowController, ProgressBarViewController>("Progress Bar Window Controller",
                                                                              progressBarStyle,
                                                                              prepareProgressBarScene);
  registerWindowScene<SettingsWindowController, SettingsViewController>("Settings Window Controller", settingsStyle,
                                                                        prepareSettingsScene);
  registerWindowScene<AboutWindowController, AboutViewController>("About Window Controller", aboutStyle,
                                                                  prepareAboutScene);
  registerWindowScene<VisualizerMoreInfoWindowController, VisualizerMoreInfoViewController>(
      "Visualizer More Info Window Controller", visualizerInfoStyle, prepareVisualizerMoreInfoScene);
  registerWindowScene<SoundInputMoreInfoWindowController, SoundInputMoreInfoViewController>(
      "Sound Input More Info Window Controller", soundInputInfoStyle, prepareSoundInputMoreInfoScene);
  // Registered without a window: the popover's owner instantiates this controller and shows it
  // inside its own popover.
  kit::Storyboard::registerScene(storyboardName, "Status Popover View Controller", [] {
    auto controller = std::make_shared<StatusPopoverViewController>();
    prepareStatusPopoverScene(*controller);
    return controller;
  });

  // The desktop entry's actions are the storyboard's connections to these windows.
  auto& application = kit::Application::shared();
  // Each action instantiates the scene by its registered identifier, so the strings here must
  // match those used in the registrations above.
  application.setDesktopAction("settings", [] { showWindowOfScene("Settings Window Controller"); });
  application.setDesktopAction("about", [] { showWindowOfScene("About Window Controller"); });
}

}  // namespace zentrel
