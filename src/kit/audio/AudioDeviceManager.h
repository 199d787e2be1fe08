#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "kit/audio/AudioDevice.h"
#include "kit/foundation/Notification.h"

namespace kit {

// The system's sound devices. The host implements it over the sound server; tests use a fake.
//
// Whenever the system's default input device changes (by this program or any other), each
// manager posts defaultInputDeviceChangedNotification on the default notification centre, with
// itself as the object. Making a device the default that already is changes nothing and posts
// nothing, so an observer that answers the notification by choosing a device does not loop.
class AudioDeviceManager {
 public:
  static inline const NotificationName defaultInputDeviceChangedNotification = "defaultInputDeviceChanged";

  using Factory = std::function<std::shared_ptr<AudioDeviceManager>()>;
  // The host installs its factory once in main(); tests install theirs in a fixture.
  static void setFactory(Factory factory);
  // A new manager from the installed factory; null when none is installed.
  static std::shared_ptr<AudioDeviceManager> create();

  AudioDeviceManager() = default;
  AudioDeviceManager(const AudioDeviceManager&) = delete;
  AudioDeviceManager& operator=(const AudioDeviceManager&) = delete;
  virtual ~AudioDeviceManager() = default;

  // Main thread. The devices that have input streams, in the sound server's order.
  virtual std::vector<AudioDevice> allInputDevices() = 0;
  virtual std::optional<AudioDevice> defaultInputDevice() = 0;
  // Answers whether the system took the device as its default input.
  virtual bool setDefaultInputDevice(const AudioDevice& device) = 0;

 protected:
  // From any thread; observers run on the main thread.
  void postDefaultInputDeviceChanged();
};

}  // namespace kit
