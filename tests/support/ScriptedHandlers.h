#pragma once

#include <map>
#include <string>
#include <vector>

#include "kit/services/ScriptValue.h"

namespace testsupport {

// The bundle's handler class as a test scripts it: registered under "AppleScriptHandlers" for the
// double's life. Every instance records what it is sent and answers from `answers`; a handler
// without an entry answers nothing.
class ScriptedHandlers {
 public:
  struct Send {
    std::string handler;
    std::vector<std::string> arguments;
    friend bool operator==(const Send&, const Send&) = default;
  };

  ScriptedHandlers();
  ~ScriptedHandlers();
  ScriptedHandlers(const ScriptedHandlers&) = delete;
  ScriptedHandlers& operator=(const ScriptedHandlers&) = delete;

  // The class disappears, as if the bundle's script had not loaded.
  void unregister();

  std::vector<std::string> sentHandlers() const;

  std::map<std::string, kit::ScriptValue> answers;
  std::vector<Send> sent;
  int instancesMade = 0;
  int liveInstances = 0;
};

}  // namespace testsupport
