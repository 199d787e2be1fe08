/*
 * Stands in for a script class by registering a factory under a fixed name. Every object the
 * bridge makes from it writes into the one ScriptedHandlers, counting itself while alive and
 * logging each send. Each instance holds a reference to the double, so the double has to outlive
 * them all.
 */
#include "support/ScriptedHandlers.h"

#include <memory>

#include "kit/services/ScriptBridge.h"

namespace testsupport {
namespace {

constexpr const char* className = "AppleScriptHandlers";

class ScriptedInstance final : public kit::ScriptObject {
 public:
  explicit ScriptedInstance(ScriptedHandlers& script) : script(script) {
    ++script.instancesMade;
    ++script.liveInstances;
  }
  ~ScriptedInstance() override { --script.liveInstances; }

  kit::ScriptValue send(const std::string& handler, const std::vector<std::string>& arguments) override {
    // The send is recorded before the lookup, so a handler with no answer still appears in sent.
    script.sent.push_back({handler, arguments});
    const auto found = script.answers.find(handler);
    return found == script.answers.end() ? kit::ScriptValue() : found->second;
  }

 private:
  ScriptedHandlers& script;
};

}  // namespace

ScriptedHandlers::ScriptedHandlers() {
  kit::ScriptBridge::registerClass(className, [this] { return std::make_unique<ScriptedInstance>(*this); });
}

ScriptedHandlers::~ScriptedHandlers() { unregister(); }

void ScriptedHandlers::unregister() { kit::ScriptBridge::unregisterClass(className); }

std::vector<std::string> ScriptedHandlers::sentHandlers() const {
  std::vector<std::string> handlers;
  for (const auto& send : sent) handlers.push_back(send.handler);
  return handlers;
}

}  // namespace testsupport
