#include "app/Resources/SceneConnections.h"

#include <map>
#include <memory>

#include "kit/appkit/Application.h"
#include "kit/appkit/Storyboard.h"
#include "kit/appkit/WindowController.h"

namespace zentrel {

void showWindowOfScene(const std::string& identifier) {
  // An open window keeps its own controller; these only find it again.
  static std::map<std::string, std::weak_ptr<kit::WindowController>> opened;
  if (const auto open = opened[identifier].lock(); open && open->window()->isVisible()) {
    kit::Application::shared().activateIgnoringOtherApps(true);
    open->window()->makeKeyAndOrderFront();
    return;
  }
  opened[identifier] = kit::Storyboard("Zentrel").instantiateController<kit::WindowController>(identifier);
}

}  // namespace zentrel
