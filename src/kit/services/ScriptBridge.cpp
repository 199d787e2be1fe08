/*
 * Keeps a process-wide table from class name to factory and one installed loader for the bundle's
 * scripts. Registering a name again replaces its factory, and with nothing installed, creation
 * yields null and loading does nothing.
 */
#include "kit/services/ScriptBridge.h"

#include <map>

namespace kit {
namespace {

// A function-local static is built on first use, so registrations made from other files' static
// initializers find it ready.
std::map<std::string, ScriptBridge::Factory>& classes() {
  static std::map<std::string, ScriptBridge::Factory> registry;
  return registry;
}

std::function<void()>& bundleScriptsLoader() {
  static std::function<void()> loader;
  return loader;
}

}  // namespace

void ScriptBridge::registerClass(const std::string& name, Factory factory) { classes()[name] = std::move(factory); }

void ScriptBridge::unregisterClass(const std::string& name) { classes().erase(name); }

std::unique_ptr<ScriptObject> ScriptBridge::makeInstance(const std::string& className) {
  const auto found = classes().find(className);
  if (found == classes().end() || !found->second) return nullptr;
  return found->second();
}

void ScriptBridge::setBundleScriptsLoader(std::function<void()> loader) { bundleScriptsLoader() = std::move(loader); }

void ScriptBridge::loadBundleScripts() {
  if (bundleScriptsLoader()) bundleScriptsLoader()();
}

}  // namespace kit
