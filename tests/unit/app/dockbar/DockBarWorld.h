#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/appkit/WindowController.h"
#include "support/AppWorld.h"
#include "support/ScriptedHandlers.h"
#include "support/audio/FakeAudioDeviceManager.h"
#include "support/audio/SyntheticCaptureSource.h"

namespace dockbartest {

// The test world of a bar over the Dock: the app's world with a scripted player, a synthetic
// sound input and fake sound devices. One per test.
class DockBarWorld {
 public:
  static constexpr const char* bottom = "Bottom Window Controller";
  static constexpr const char* left = "Left Window Controller";
  static constexpr const char* right = "Right Window Controller";

  // `withInput` false: the system offers no sound input.
  explicit DockBarWorld(bool withInput = true);
  ~DockBarWorld();

  // Puts the Dock on "bottom", "left" or "right", with the test desktop's sizes.
  void placeDock(const std::string& edge, bool announce = false);
  // Spotify runs and plays a track of `durationMs` at `positionSeconds`.
  void playSpotify(double durationMs = 200000, double positionSeconds = 50);
  // Instantiates the bar scene, places its window as the program does and shows it.
  std::shared_ptr<kit::WindowController> open(const std::string& identifier);
  // The content view controller of `bar`, as its class.
  template <class Controller>
  static std::shared_ptr<Controller> content(const kit::WindowController& bar) {
    return std::dynamic_pointer_cast<Controller>(bar.contentViewController());
  }
  // Captured stereo sound of `frames` frames: a 375 Hz tone at `level` on both channels,
  // whole periods in every 1024 frames.
  void pushTone(std::size_t frames, double level = 0.5);

  testsupport::AppWorld app;
  testsupport::ScriptedHandlers script;
  std::shared_ptr<testsupport::FakeAudioDeviceManager> devices;
  // The sound input of the bar created last; none without input.
  testsupport::SyntheticCaptureSource* capture = nullptr;
  // When set, the sound inputs made from now on refuse to open with this error.
  std::optional<kit::AudioError> captureFailure;
};

}  // namespace dockbartest
