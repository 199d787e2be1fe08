/*
 * Holds the host's screen list in a function-local static; the main screen is its first entry.
 */
#include "kit/appkit/Screen.h"

namespace kit {
namespace {

std::vector<std::shared_ptr<Screen>>& screenList() {
  static std::vector<std::shared_ptr<Screen>> list;
  return list;
}

}  // namespace

std::shared_ptr<Screen> Screen::mainScreen() {
  const auto& list = screenList();
  return list.empty() ? nullptr : list.front();
}

// Returns a copy of the list.
std::vector<std::shared_ptr<Screen>> Screen::screens() { return screenList(); }

void Screen::setScreens(std::vector<std::shared_ptr<Screen>> screens) { screenList() = std::move(screens); }

}  // namespace kit
