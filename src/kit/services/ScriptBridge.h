#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/services/ScriptValue.h"

namespace kit {

// An instance of a script class: it answers handlers by name, with text arguments. A send blocks
// the calling thread until the handler answers.
class ScriptObject {
 public:
  virtual ~ScriptObject() = default;
  virtual ScriptValue send(const std::string& handler, const std::vector<std::string>& arguments) = 0;
};

// Script classes found by name. The bundle's scripts register their classes when they are loaded.
class ScriptBridge {
 public:
  using Factory = std::function<std::unique_ptr<ScriptObject>()>;

  static void registerClass(const std::string& name, Factory factory);
  static void unregisterClass(const std::string& name);
  // A fresh instance, or none when no class has that name.
  static std::unique_ptr<ScriptObject> makeInstance(const std::string& className);

  // The host installs what loading the bundle's scripts means on this desktop.
  static void setBundleScriptsLoader(std::function<void()> loader);
  static void loadBundleScripts();
};

}  // namespace kit
