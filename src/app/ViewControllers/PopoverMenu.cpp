/*
 * Builds a new menu on each call. Its first two items open the settings and about windows by scene
 * name, then comes a separator, then an item that terminates the application.
 */
#include "app/ViewControllers/PopoverMenu.h"

#include "app/Resources/SceneConnections.h"
#include "kit/appkit/Application.h"

namespace zentrel {

std::shared_ptr<kit::Menu> makePopoverMenu() {
  auto menu = std::make_shared<kit::Menu>();
  menu->addItem(std::make_shared<kit::MenuItem>("Settings…", [] { showWindowOfScene("Settings Window Controller"); }));
  menu->addItem(std::make_shared<kit::MenuItem>("About Zentrel", [] { showWindowOfScene("About Window Controller"); }));
  menu->addItem(kit::MenuItem::separatorItem());
  menu->addItem(std::make_shared<kit::MenuItem>("Quit Zentrel", [] { kit::Application::shared().terminate(); }));
  return menu;
}

}  // namespace zentrel
