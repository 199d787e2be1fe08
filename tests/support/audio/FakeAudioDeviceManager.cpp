/*
 * Keeps the device list and the default in fields; both the app's request and an outside change go
 * through changeDefault, which posts the change notification.
 */
#include "support/audio/FakeAudioDeviceManager.h"

#include <utility>

namespace testsupport {

FakeAudioDeviceManager::FakeAudioDeviceManager(std::vector<kit::AudioDevice> inputDevices,
                                               std::optional<kit::AudioDevice> defaultInput)
    : devices(std::move(inputDevices)), defaultDevice(std::move(defaultInput)) {}

bool FakeAudioDeviceManager::setDefaultInputDevice(const kit::AudioDevice& device) {
  requests.push_back(device);
  if (refusing) return false;
  changeDefault(device);
  return true;
}

void FakeAudioDeviceManager::changeDefaultFromOutside(const kit::AudioDevice& device) { changeDefault(device); }

void FakeAudioDeviceManager::changeDefault(const kit::AudioDevice& device) {
  // Setting the current default again posts nothing, although setDefaultInputDevice still records
  // it and returns true.
  if (defaultDevice == device) return;
  defaultDevice = device;
  postDefaultInputDeviceChanged();
}

}  // namespace testsupport
