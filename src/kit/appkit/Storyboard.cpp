/*
 * Scene builders are registered by storyboard name and identifier in a process-wide static map.
 * Instantiating runs the matching builder, and a window controller is asked for its window before
 * being returned. An unknown storyboard or scene throws `std::logic_error`.
 */
#include "kit/appkit/Storyboard.h"

#include "kit/appkit/WindowController.h"

namespace kit {
namespace {

using Scenes = std::map<std::string, std::map<std::string, Storyboard::SceneBuilder>>;

Scenes& scenes() {
  static Scenes registry;
  return registry;
}

}  // namespace

void Storyboard::registerScene(const std::string& storyboard, const std::string& identifier, SceneBuilder builder) {
  // Registering the same storyboard and identifier again replaces the builder.
  scenes()[storyboard][identifier] = std::move(builder);
}

std::vector<std::string> Storyboard::identifiers() const {
  std::vector<std::string> found;
  const auto board = scenes().find(storyboardName);
  if (board == scenes().end()) return found;
  // The identifiers come out in the map's sorted order.
  for (const auto& scene : board->second) found.push_back(scene.first);
  return found;
}

std::shared_ptr<Responder> Storyboard::instantiateControllerWithIdentifier(const std::string& identifier) const {
  const auto board = scenes().find(storyboardName);
  if (board == scenes().end()) throw std::logic_error("no storyboard \"" + storyboardName + "\"");
  const auto scene = board->second.find(identifier);
  if (scene == board->second.end())
    throw std::logic_error("storyboard \"" + storyboardName + "\" has no scene \"" + identifier + "\"");
  auto controller = scene->second();
  // Asks a window controller for its window before returning it; other controllers are returned as
  // built.
  if (auto windowController = std::dynamic_pointer_cast<WindowController>(controller)) windowController->window();
  return controller;
}

}  // namespace kit
