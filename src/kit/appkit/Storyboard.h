#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "kit/appkit/Responder.h"

namespace kit {

// Scenes built in code, registered under a storyboard name and an identifier.
class Storyboard {
 public:
  using SceneBuilder = std::function<std::shared_ptr<Responder>()>;

  explicit Storyboard(std::string name) : storyboardName(std::move(name)) {}

  static void registerScene(const std::string& storyboard, const std::string& identifier, SceneBuilder builder);

  // A missing identifier is a fault of the build: it throws std::logic_error. A window controller
  // comes back with its window loaded.
  std::shared_ptr<Responder> instantiateControllerWithIdentifier(const std::string& identifier) const;

  template <class Controller>
  std::shared_ptr<Controller> instantiateController(const std::string& identifier) const {
    auto controller = std::dynamic_pointer_cast<Controller>(instantiateControllerWithIdentifier(identifier));
    if (!controller) throw std::logic_error("scene \"" + identifier + "\" is not of the expected class");
    return controller;
  }

  // The identifiers of every scene registered under this storyboard's name, in sorted order.
  std::vector<std::string> identifiers() const;

  const std::string& name() const { return storyboardName; }

 private:
  std::string storyboardName;
};

}  // namespace kit
