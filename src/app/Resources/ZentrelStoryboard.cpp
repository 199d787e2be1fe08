#include <memory>

#include "app/Resources/BundleResources.h"
#include "app/ViewControllers/DockBarViewController.h"
#include "app/ViewControllers/DockBarWindowController.h"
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

template <class WindowControllerClass, class ContentClass>
void registerWindowScene(const char* identifier, WindowStyle style) {
  kit::Storyboard::registerScene(storyboardName, identifier, [style] {
    auto controller = std::make_shared<WindowControllerClass>();
    controller->setWindowBuilder([style](kit::WindowController&) {
      auto window = std::make_shared<kit::Window>();
      window->setBorderless(style.overlay);
      window->setAuxiliary(style.overlay);
      window->setHasShadow(!style.overlay);
      window->setLevel(style.level);
      window->setTitle(style.title);
      window->setContentViewController(std::make_shared<ContentClass>());
      return window;
    });
    return controller;
  });
}

}  // namespace

void registerZentrelStoryboard() {
  registerWindowScene<BottomWindowController, BottomViewController>("Bottom Window Controller", dockBarStyle);
  registerWindowScene<LeftWindowController, LeftViewController>("Left Window Controller", dockBarStyle);
  registerWindowScene<RightWindowController, RightViewController>("Right Window Controller", dockBarStyle);
  registerWindowScene<ProgressBarWindowController, ProgressBarViewController>("Progress Bar Window Controller",
                                                                              progressBarStyle);
  registerWindowScene<SettingsWindowController, kit::ViewController>("Settings Window Controller", settingsStyle);
  kit::Storyboard::registerScene(storyboardName, "Status Popover View Controller",
                                 [] { return std::make_shared<StatusPopoverViewController>(); });
}

}  // namespace zentrel
