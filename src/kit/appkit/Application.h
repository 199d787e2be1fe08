#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/appkit/Event.h"
#include "kit/appkit/Image.h"
#include "kit/appkit/Menu.h"

namespace kit {

inline constexpr const char* applicationDidChangeScreenParametersNotification =
    "NSApplicationDidChangeScreenParametersNotification";

enum class ActivationPolicy {
  // Shown in the task bar with the application's icon.
  Regular,
  // No task-bar entry; windows may still show.
  Accessory,
};

class ApplicationDelegate {
 public:
  virtual ~ApplicationDelegate() = default;
  virtual void applicationDidFinishLaunching() {}
  virtual bool applicationShouldHandleReopen(bool /*hasVisibleWindows*/) { return true; }
  virtual void applicationWillTerminate() {}
};

// What the host shows of the application; every method runs on the main thread.
class ApplicationBackend {
 public:
  virtual ~ApplicationBackend() = default;
  virtual void activationPolicyChanged(ActivationPolicy policy) = 0;
  virtual void applicationIconImageChanged(const std::shared_ptr<Image>& image) = 0;
  // Bring the application's windows before those of other programs.
  virtual void activate() = 0;
  virtual void terminate() = 0;
};

class Application {
 public:
  static Application& shared();

  std::shared_ptr<ApplicationDelegate> delegate() const { return appDelegate; }
  void setDelegate(std::shared_ptr<ApplicationDelegate> delegate) { appDelegate = std::move(delegate); }

  ActivationPolicy activationPolicy() const { return policy; }
  bool setActivationPolicy(ActivationPolicy newPolicy);

  // None shows the standard icon.
  std::shared_ptr<Image> applicationIconImage() const { return iconImage; }
  void setApplicationIconImage(std::shared_ptr<Image> image);

  std::shared_ptr<Menu> mainMenu() const { return menu; }
  void setMainMenu(std::shared_ptr<Menu> newMenu) { menu = std::move(newMenu); }

  // Brings the application forward; kit has no other mode than ignoring other programs.
  void activateIgnoringOtherApps(bool flag);

  // The actions of the desktop entry ("settings", "about"), registered by name. Performing one
  // before the launch has finished waits for it; an unknown name does nothing.
  void setDesktopAction(const std::string& name, std::function<void()> perform);
  void performDesktopAction(const std::string& name);

  // The event being handled, while a control handles one; none between events.
  const std::optional<Event>& currentEvent() const { return handledEvent; }
  void setCurrentEvent(std::optional<Event> event) { handledEvent = std::move(event); }

  void finishLaunching();
  // The user opened the running program again.
  void reopen(bool hasVisibleWindows);
  void terminate();

  void setBackend(ApplicationBackend* backend) { host = backend; }
  // Tests start each case from a fresh application.
  void reset();

 private:
  Application() = default;

  std::shared_ptr<ApplicationDelegate> appDelegate;
  ActivationPolicy policy = ActivationPolicy::Accessory;
  std::shared_ptr<Image> iconImage;
  std::shared_ptr<Menu> menu = std::make_shared<Menu>();
  ApplicationBackend* host = nullptr;
  std::map<std::string, std::function<void()>> desktopActions;
  bool launched = false;
  std::vector<std::string> actionsAwaitingLaunch;
  std::optional<Event> handledEvent;
};

}  // namespace kit
