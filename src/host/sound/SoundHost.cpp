#include "host/sound/SoundHost.h"

#include <memory>

#include "host/sound/PulseAudioDeviceManager.h"
#include "host/sound/PulseCaptureSource.h"

namespace zentrel::host {

SoundHost::SoundHost() {
  // Always a source: without a server the engine still has its input node, and starting it
  // fails and is logged, as on a machine whose input is unavailable.
  kit::AudioCaptureSource::setFactory([] { return std::make_unique<PulseCaptureSource>(); });
  kit::AudioDeviceManager::setFactory([] { return std::make_shared<PulseAudioDeviceManager>(); });
}

SoundHost::~SoundHost() {
  kit::AudioCaptureSource::setFactory(nullptr);
  kit::AudioDeviceManager::setFactory(nullptr);
}

}  // namespace zentrel::host
