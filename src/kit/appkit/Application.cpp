/*
 * Holds the one application's state and passes each change to the backend when one is set. Desktop
 * actions performed before finishLaunching are queued and then replayed in order.
 */
#include "kit/appkit/Application.h"

#include <utility>

namespace kit {

Application& Application::shared() {
  static Application application;
  return application;
}

// Always answers true. An unchanged policy does not reach the backend.
bool Application::setActivationPolicy(ActivationPolicy newPolicy) {
  if (policy == newPolicy) return true;
  policy = newPolicy;
  if (host) host->activationPolicyChanged(policy);
  return true;
}

void Application::setApplicationIconImage(std::shared_ptr<Image> image) {
  // Compares pointers: setting the same image object again does nothing.
  if (iconImage == image) return;
  iconImage = std::move(image);
  if (host) host->applicationIconImageChanged(iconImage);
}

void Application::activateIgnoringOtherApps(bool flag) {
  if (flag && host) host->activate();
}

void Application::setDesktopAction(const std::string& name, std::function<void()> perform) {
  desktopActions[name] = std::move(perform);
}

void Application::performDesktopAction(const std::string& name) {
  if (!launched) {
    actionsAwaitingLaunch.push_back(name);
    return;
  }
  const auto action = desktopActions.find(name);
  // An unknown name, or a name registered with an empty function, does nothing.
  if (action != desktopActions.end() && action->second) action->second();
}

void Application::finishLaunching() {
  if (appDelegate) appDelegate->applicationDidFinishLaunching();
  // Set after the delegate's callback, so actions performed from inside it are still queued.
  launched = true;
  // The queue is emptied before replaying. Each replayed name now finds launched true and runs at
  // once.
  for (const auto& name : std::exchange(actionsAwaitingLaunch, {})) performDesktopAction(name);
}

void Application::reopen(bool hasVisibleWindows) {
  if (appDelegate) appDelegate->applicationShouldHandleReopen(hasVisibleWindows);
}

void Application::terminate() {
  if (appDelegate) appDelegate->applicationWillTerminate();
  if (host) host->terminate();
}

void Application::reset() {
  appDelegate.reset();
  policy = ActivationPolicy::Accessory;
  iconImage.reset();
  handledEvent.reset();
  menu = std::make_shared<Menu>();
  host = nullptr;
  desktopActions.clear();
  launched = false;
  actionsAwaitingLaunch.clear();
}

}  // namespace kit
