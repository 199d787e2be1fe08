/*
 * Builds the shared world for Dock bar tests by installing factories, so the controller gets its
 * device manager and capture sources from here. The destructor removes those factories again.
 * playSpotify scripts the player's answers, placeDock sets the screen for one Dock edge, and open
 * loads a bar scene and shows its window. pushTone feeds sound into the capture source of the bar
 * opened last, so a bar with input must have been opened first.
 */
#include "unit/app/dockbar/DockBarWorld.h"

#include "app/Global/Global.h"
#include "kit/appkit/Storyboard.h"
#include "kit/appkit/Window.h"
#include "support/audio/Signals.h"

namespace dockbartest {

using testsupport::AppWorld;

// Both factories capture `this` and read `devices` and `captureFailure` each time they are called,
// so tests can swap the device fake or set a failure before opening a bar.
DockBarWorld::DockBarWorld(bool withInput) : devices(std::make_shared<testsupport::FakeAudioDeviceManager>()) {
  kit::AudioDeviceManager::setFactory([this] { return devices; });
  kit::AudioCaptureSource::setFactory([this, withInput]() -> std::unique_ptr<kit::AudioCaptureSource> {
    // A null source is how the controller learns that there is no sound input.
    if (!withInput) return nullptr;
    auto source = std::make_unique<testsupport::SyntheticCaptureSource>();
    if (captureFailure) source->failOpening(*captureFailure);
    // `capture` only points at the source; the unique_ptr passes ownership to the caller, and each
    // new bar repoints it.
    capture = source.get();
    return source;
  });
}

DockBarWorld::~DockBarWorld() {
  // Clearing both factories stops later tests from calling into this destroyed world.
  kit::AudioCaptureSource::setFactory(nullptr);
  kit::AudioDeviceManager::setFactory(nullptr);
}

void DockBarWorld::placeDock(const std::string& edge, bool announce) {
  // Any value other than "left" or "right" places the Dock at the bottom.
  const kit::Rect visible = edge == "left"    ? AppWorld::leftDockVisibleFrame
                            : edge == "right" ? AppWorld::rightDockVisibleFrame
                                              : AppWorld::bottomDockVisibleFrame;
  app.setScreen(AppWorld::screenFrame, visible, announce);
}

void DockBarWorld::playSpotify(double durationMs, double positionSeconds) {
  app.workspace.setRunning(zentrel::spotifyBundleIdentifier);
  script.answers["getSpotifyCurrentTrackInfoAS"] =
      kit::ScriptValue::list({kit::ScriptValue::text("Title"), kit::ScriptValue::text("Artist"),
                              kit::ScriptValue::text("Album"), kit::ScriptValue::number(durationMs)});
  script.answers["getSpotifyCurrentTrackProgressAS"] = kit::ScriptValue::number(positionSeconds);
  script.answers["getSpotifyPlayerStateAS"] = kit::ScriptValue::text("Playing");
}

std::shared_ptr<kit::WindowController> DockBarWorld::open(const std::string& identifier) {
  auto bar = kit::Storyboard("Zentrel").instantiateController<kit::WindowController>(identifier);
  auto window = bar->window();
  // Places the window with the frame the program computes for the current Dock position, not a
  // test-chosen frame.
  window->setFrame(zentrel::dockBarWindowFrame(zentrel::dockPosition()), true);
  window->orderFrontRegardless();
  return bar;
}

void DockBarWorld::pushTone(std::size_t frames, double level) {
  // At 48 kHz one period of 375 Hz is 128 frames, so 1024 frames hold exactly 8 periods; the same
  // tone goes on both channels.
  const auto tone = testsupport::sine(375.0, level, 48000.0, frames);
  capture->push(testsupport::bufferOf(48000.0, {tone, tone}));
}

}  // namespace dockbartest
