#include <functional>
#include <memory>

#include "app/Resources/BundleResources.h"
#include "app/Resources/DockBarScene.h"
#include "app/Resources/ProgressBarScene.h"
#include "app/Resources/StatusPopoverScene.h"
#include "app/ViewControllers/BottomViewController.h"
#include "app/ViewControllers/BottomWindowController.h"
#include "app/ViewControllers/LeftViewController.h"
#include "app/ViewControllers/LeftWindowController.h"
#include "app/ViewControllers/RightViewController.h"
#include "app/ViewControllers/RightWindowController.h"
#include "app/ViewControllers/ProgressBarViewController.h"
#include "app/ViewControllers/ProgressBarWindowController.h"
#include "app/ViewControllers/SettingsWindowController.h"
#include "app/ViewControllers/StatusPopoverViewController.h"
#include "kit/appkit/Storyboard.h"

namespace zentrel {
namespace {

constexpr const char* storyboardName = "Zentrel";

struct WindowStyle {
  bool overlay;  // borderless, clear, out of the task bar and never focused
  int level;
  const char* title;
};

constexpr WindowStyle dockBarStyle{true, kit::statusWindowLevel, "Zentrel Dock Bar"};
constexpr WindowStyle progressBarStyle{true, kit::normalWindowLevel, "Zentrel Progress Bar"};
constexpr WindowStyle settingsStyle{false, kit::normalWindowLevel, "Zentrel Settings"};

// `prepareContent` gives the content controller its view tree before the window loads it.
template <class WindowControllerClass, class ContentClass>
void registerWindowScene(const char* identifier, WindowStyle style,
                         std::function<void(ContentClass&)> prepareContent = nullptr) {
  kit::Storyboard::registerScene(storyboardName, identifier, [style, prepareContent] {
    auto controller = std::make_shared<WindowControllerClass>();
    controller->setWindowBuilder([style, prepareContent](kit::WindowController&) {
      auto window = std::make_shared<kit::Window>();
      window->setBorderless(style.overlay);
      window->setAuxiliary(style.overlay);
      window->setHasShadow(!style.overlay);
      window->setLevel(style.level);
      window->setTitle(style.title);
      auto content = std::make_shared<ContentClass>();
      if (prepareContent) prepareContent(*content);
      window->setContentViewController(content);
      return window;
    });
    return controller;
  });
}

}  // namespace

void registerZentrelStoryboard() {
  registerWindowScene<BottomWindowController, BottomViewController>("Bottom Window Controller", dockBarStyle,
                                                                    prepareBottomBarScene);
  registerWindowScene<LeftWindowController, LeftViewController>("Left Window Controller", dockBarStyle,
                                                                prepareSideBarScene);
  registerWindowScene<RightWindowController, RightViewController>("Right Window Controller", dockBarStyle,
                                                                  prepareSideBarScene);
  registerWindowScene<ProgressBarWindowController, ProgressBarViewController>("Progress Bar Window Controller",
                                                                              progressBarStyle,
                                                                              prepareProgressBarScene);
  registerWindowScene<SettingsWindowController, kit::ViewController>("Settings Window Controller", settingsStyle);
  kit::Storyboard::registerScene(storyboardName, "Status Popover View Controller",
                                 [] {
    auto controller = std::make_shared<StatusPopoverViewController>();
    prepareStatusPopoverScene(*controller);
    return controller;
  });
}

}  // namespace zentrel
