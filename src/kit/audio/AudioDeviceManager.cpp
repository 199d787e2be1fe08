/*
 * Holds the installed manager factory in a function-local static, with create answering null until
 * one is set, and posts the default-input notification with the manager itself as the object.
 */
#include "kit/audio/AudioDeviceManager.h"

#include <utility>

#include "kit/foundation/NotificationCenter.h"

namespace kit {
namespace {

AudioDeviceManager::Factory& installedFactory() {
  static AudioDeviceManager::Factory factory;
  return factory;
}

}  // namespace

void AudioDeviceManager::setFactory(Factory factory) { installedFactory() = std::move(factory); }

std::shared_ptr<AudioDeviceManager> AudioDeviceManager::create() {
  const auto& factory = installedFactory();
  return factory ? factory() : nullptr;
}

void AudioDeviceManager::postDefaultInputDeviceChanged() {
  NotificationCenter::defaultCenter().post(Notification{defaultInputDeviceChangedNotification, this, {}});
}

}  // namespace kit
