#pragma once

#include <optional>
#include <vector>

#include "kit/audio/AudioDeviceManager.h"

namespace testsupport {

// Devices set by the test. Making a device the default records the request and, unless the
// fake refuses, changes the default and posts the notification as the real layer does.
class FakeAudioDeviceManager final : public kit::AudioDeviceManager {
 public:
  explicit FakeAudioDeviceManager(std::vector<kit::AudioDevice> inputDevices = {},
                                  std::optional<kit::AudioDevice> defaultInput = std::nullopt);

  std::vector<kit::AudioDevice> allInputDevices() override { return devices; }
  std::optional<kit::AudioDevice> defaultInputDevice() override { return defaultDevice; }
  bool setDefaultInputDevice(const kit::AudioDevice& device) override;

  // The system refuses every later change of the default input.
  void refuseChanges() { refusing = true; }
  // Another program changes the default input.
  void changeDefaultFromOutside(const kit::AudioDevice& device);
  // Every device passed to setDefaultInputDevice, in order, refused or not.
  const std::vector<kit::AudioDevice>& defaultRequests() const { return requests; }

 private:
  void changeDefault(const kit::AudioDevice& device);

  std::vector<kit::AudioDevice> devices;
  std::optional<kit::AudioDevice> defaultDevice;
  std::vector<kit::AudioDevice> requests;
  bool refusing = false;
};

}  // namespace testsupport
