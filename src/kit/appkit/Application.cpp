#include "kit/appkit/Application.h"

namespace kit {

Application& Application::shared() {
  static Application application;
  return application;
}

bool Application::setActivationPolicy(ActivationPolicy newPolicy) {
  if (policy == newPolicy) return true;
  policy = newPolicy;
  if (host) host->activationPolicyChanged(policy);
  return true;
}

void Application::setApplicationIconImage(std::shared_ptr<Image> image) {
  if (iconImage == image) return;
  iconImage = std::move(image);
  if (host) host->applicationIconImageChanged(iconImage);
}

void Application::finishLaunching() {
  if (appDelegate) appDelegate->applicationDidFinishLaunching();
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
}

}  // namespace kit
