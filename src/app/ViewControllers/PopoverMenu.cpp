#include "app/ViewControllers/PopoverMenu.h"

#include <map>
#include <string>

#include "kit/appkit/Application.h"
#include "kit/appkit/Storyboard.h"
#include "kit/appkit/Window.h"
#include "kit/appkit/WindowController.h"
#include "kit/foundation/Log.h"

namespace zentrel {
namespace {

// An open window keeps its own controller; this only finds it again, so that a second choice
// brings the window forward instead of opening another.
void showWindowOfSceneNamed(const std::string& identifier) {
  static std::map<std::string, std::weak_ptr<kit::WindowController>> opened;
  if (const auto open = opened[identifier].lock(); open && open->window()->isVisible()) {
    open->window()->makeKeyAndOrderFront();
    return;
  }
  const auto controller = kit::Storyboard("Zentrel").instantiateController<kit::WindowController>(identifier);
  controller->window()->makeKeyAndOrderFront();
  opened[identifier] = controller;
}

}  // namespace

// FIXME: the about window is not part of this build yet; until it is, the item only logs.
void showAboutWindow() { kit::logMessage("ui", "the about window is not available in this build"); }

std::shared_ptr<kit::Menu> makePopoverMenu() {
  auto menu = std::make_shared<kit::Menu>();
  menu->addItem(std::make_shared<kit::MenuItem>("Settings…", [] { showWindowOfSceneNamed("Settings Window Controller"); }));
  menu->addItem(std::make_shared<kit::MenuItem>("About Zentrel", showAboutWindow));
  menu->addItem(kit::MenuItem::separatorItem());
  menu->addItem(std::make_shared<kit::MenuItem>("Quit Zentrel", [] { kit::Application::shared().terminate(); }));
  return menu;
}

}  // namespace zentrel
