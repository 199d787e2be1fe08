#pragma once

#include <memory>
#include <string>

#include "host/sound/PulseConnection.h"
#include "kit/audio/AudioDeviceManager.h"

namespace zentrel::host {

// kit's audio-device layer over PulseAudio sources: a device's id is the source's name and its
// name the source's description; monitors of outputs are not inputs and are left out. The
// server's change events (a SERVER subscription) tell when the default source changes. Without
// a server the layer lists nothing and refuses every change.
class PulseAudioDeviceManager final : public kit::AudioDeviceManager {
 public:
  PulseAudioDeviceManager();

  std::vector<kit::AudioDevice> allInputDevices() override;
  std::optional<kit::AudioDevice> defaultInputDevice() override;
  bool setDefaultInputDevice(const kit::AudioDevice& device) override;

 private:
  static void serverChanged(pa_context* context, pa_subscription_event_type_t event, std::uint32_t index,
                            void* userdata);
  // Loop thread: posts when the default source is another than the last one seen.
  void defaultSourceIs(const std::string& name);

  // Loop thread only, after construction.
  std::string lastDefaultSource;
  // Last, so that it is destroyed first: its loop thread calls into the members above.
  std::unique_ptr<PulseConnection> connection;
};

}  // namespace zentrel::host
