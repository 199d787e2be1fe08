#include "kit/quartz/Transaction.h"

#include <vector>

#include "kit/foundation/DispatchQueue.h"

namespace kit {

namespace {

struct Settings {
  bool disableActions = false;
  TimeInterval animationDuration = 0.25;
};

// Main thread only, as every layer change is. The first entry is the implicit transaction.
std::vector<Settings>& stack() {
  static std::vector<Settings> settings{Settings{}};
  return settings;
}

// The implicit transaction ends with the current turn of the main run loop, so a setting made
// outside begin/commit lasts until then and no longer.
Settings& settingsToChange() {
  if (stack().size() == 1) DispatchQueue::main().async([] { stack().front() = Settings{}; });
  return stack().back();
}

}  // namespace

void Transaction::begin() { stack().push_back(stack().back()); }

void Transaction::commit() {
  if (stack().size() > 1) stack().pop_back();
}

bool Transaction::disableActions() { return stack().back().disableActions; }

void Transaction::setDisableActions(bool disable) { settingsToChange().disableActions = disable; }

TimeInterval Transaction::animationDuration() { return stack().back().animationDuration; }

void Transaction::setAnimationDuration(TimeInterval duration) { settingsToChange().animationDuration = duration; }

}  // namespace kit
