/*
 * Methods of BottomViewController that keep the dock's playback controls in step with the settings
 * and the player. updateControlsView decides visibility, size and look from the defaults. Shuffle
 * and repeat are read back from the player shortly after each click and every two seconds by a
 * timer, because the players announce no such change; the same timer also refreshes the volume
 * slider. updateShuffleRepeatButtonsColor stores the "on" colour that updateShuffleRepeatButtons
 * then applies.
 */
#include <array>

#include "app/Global/NamedColors.h"
#include "app/ViewControllers/BottomControlsTables.h"
#include "app/ViewControllers/BottomViewController.h"
#include "kit/appkit/Image.h"
#include "kit/foundation/DispatchQueue.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/quartz/Layer.h"

namespace zentrel {
namespace {

// The players announce no change of shuffle, repeat or volume: they are asked this often.
constexpr kit::TimeInterval combinedRepeatingUIChecksInterval = 2.0;
// A shuffle or repeat click is read back after the player has taken it.
constexpr kit::TimeInterval shuffleRepeatReadBackDelay = 0.02;
// Off is drawn at half strength, and on at full strength.
constexpr double shuffleRepeatOffOpacity = 0.5;
constexpr double shuffleRepeatOnOpacity = 1.0;

kit::UserDefaults& defaults() { return kit::UserDefaults::standard(); }

// Does nothing when there is no button or when the button has no layer.
void setLayerOpacity(const std::shared_ptr<kit::Button>& button, double opacity) {
  if (!button) return;
  if (const auto layer = button->layer()) layer->setOpacity(opacity);
}

// Replaces the button's image with the named system symbol and its description.
void setSymbol(const std::shared_ptr<kit::Button>& button, const Symbol& symbol) {
  if (button) button->setImage(kit::Image::systemSymbol(symbol.name, symbol.accessibilityDescription));
}

// The tint and opacity of shuffle or repeat, on or off. The opacity is set once, to where it
// ends: dimmed first and raised again in the same turn, an "on" button would be drawn again at
// every two-second check for nothing.
void showOnOff(const std::shared_ptr<kit::Button>& button, bool on, kit::Color onColor, const ControlsLook& look) {
  // An off button takes the look's off tint, which may be empty; an on button takes the colour
  // that was passed in.
  if (!button) return;
  setLayerOpacity(button, on ? shuffleRepeatOnOpacity : shuffleRepeatOffOpacity);
  button->setContentTintColor(on ? std::optional<kit::Color>(onColor) : look.offTint);
}

}  // namespace

void BottomViewController::updateControlsView(bool animated) {
  // Controls that are off show in neither set, whatever the storyboard showed at load.
  if (!defaults().boolForKey("showControls")) {
    setHidden(standardControlsView.lock(), true, animated);
    setHidden(flippedControlsView.lock(), true, animated);
    return;
  }
  // Exactly one of the two sets is shown: the flipped set when the track view lies right of the
  // dock.
  const bool flipped = trackViewIsRightOfDock();
  setHidden(standardControlsView.lock(), flipped, animated);
  setHidden(flippedControlsView.lock(), !flipped, animated);
  setHidden(controlsViewVolSlider, !defaults().boolForKey("showVolumeControl"), animated);

  // The width goes through the animator so it can animate; the play/pause margins are set
  // directly.
  const ControlsSize size = controlsSizeNamed(defaults().stringForKey("controlsSize"));
  if (controlsViewWidthConstraint) controlsViewWidthConstraint->animator().setConstant(size.width);
  if (controlsViewPlayPauseLeadingConstraint)
    controlsViewPlayPauseLeadingConstraint->setConstant(size.playPauseLeading);
  if (controlsViewPlayPauseTrailingConstraint)
    controlsViewPlayPauseTrailingConstraint->setConstant(size.playPauseTrailing);

  const ControlsLook look = controlsLookNamed(defaults().stringForKey("controlsStyle"));
  // Ordered previous, play/pause, next, so index i picks each button's shadow from the look's
  // shadow list.
  const std::array buttons{controlsViewPreviousButton, controlsViewPlayPauseButton, controlsViewNextButton};
  for (const auto& button : buttons)
    if (button) button->setContentTintColor(look.contentTint);
  for (const auto& button : buttons) setLayerOpacity(button, look.layerOpacity);
  for (std::size_t i = 0; i < buttons.size(); ++i)
    if (buttons[i]) buttons[i]->setShadow(look.shadows[i]);
}

void BottomViewController::updatePlayPauseButton() {
  setSymbol(controlsViewPlayPauseButton, playPauseSymbol(playerState()));
}

// Keeps the previous colour when the "progressBarColor" setting is missing or names no known
// colour.
void BottomViewController::updateShuffleRepeatButtonsColor() {
  if (const auto color = colorNamed(defaults().stringForKey("progressBarColor").value_or("")))
    shuffleRepeatButtonsColorOn = *color;
}

void BottomViewController::scheduleShuffleRepeatUpdate() {
  // The captured strong reference keeps the controller alive until the delayed read back runs,
  // 0.02 seconds later.
  kit::DispatchQueue::main().asyncAfter(shuffleRepeatReadBackDelay,
                                        [self = strongSelf()] { self->updateShuffleRepeatButtons(); });
}

void BottomViewController::updateShuffleRepeatButtons() {
  // The look is read again each time, so a change of style shows at the next check.
  const ControlsLook look = controlsLookNamed(defaults().stringForKey("controlsStyle"));
  showOnOff(controlsViewShuffleButton, isShuffleOn(), shuffleRepeatButtonsColorOn, look);

  // The repeat mode is read once, so the symbol and the on/off state come from the same answer.
  const std::string mode = repeatState();
  setSymbol(controlsViewRepeatButton, repeatSymbol(mode));
  showOnOff(controlsViewRepeatButton, isRepeatOn(mode), shuffleRepeatButtonsColorOn, look);
}

void BottomViewController::startCombinedRepeatingUIChecksTimer() {
  // The member pointers tell the shared timer helper which method to run and which fields hold the
  // timer and its running flag.
  startRepeatingTimer(
      &BottomViewController::combinedRepeatingUIChecks, &BottomViewController::combinedRepeatingUIChecksTimer,
      &BottomViewController::combinedRepeatingUIChecksTimerIsRunning, combinedRepeatingUIChecksInterval);
}

void BottomViewController::combinedRepeatingUIChecks() {
  // Shuffle and repeat go through the delayed read back, while the volume is read at once.
  scheduleShuffleRepeatUpdate();
  refreshVolume();
}

void BottomViewController::refreshVolume() {
  // The stored volume is truncated toward zero for the slider, so 42.7 shows as 42.
  playerCurrentVol = playerVolume();
  if (controlsViewVolSlider) controlsViewVolSlider->setIntegerValue(static_cast<int>(*playerCurrentVol));
}

void BottomViewController::playPauseButtonClicked(kit::Control&) { playPause(); }
void BottomViewController::previousButtonClicked(kit::Control&) { playPreviousTrack(); }
void BottomViewController::nextButtonClicked(kit::Control&) { playNextTrack(); }

void BottomViewController::shuffleButtonClicked(kit::Control&) {
  // The toggle is sent first, then read back after the delay, so the button shows what the player
  // actually took.
  toggleShuffle();
  scheduleShuffleRepeatUpdate();
}

void BottomViewController::repeatButtonClicked(kit::Control&) {
  cycleRepeat();
  scheduleShuffleRepeatUpdate();
}

void BottomViewController::volSliderSlid(kit::Control&) {
  // Sends the slider's whole-number value to the player as it moves.
  if (controlsViewVolSlider) setPlayerVolume(controlsViewVolSlider->integerValue());
}

}  // namespace zentrel
