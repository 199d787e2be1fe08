#include "app/AppDelegate.h"

namespace zentrel {

// FIXME: the update check does not exist yet; until it does, it asks nothing and changes nothing.
void AppDelegate::checkForUpdates(std::function<void()>) {}

void AppDelegate::finishUpdateCheck() {}

}  // namespace zentrel
