/*
 * Turns seconds into the counter texts, refreshes the shared track timing, and drives the seek
 * bar: setUpSlider and setUpProgressBarLayers must run first, then progressStep moves the bar, the
 * knob and the slider on each tick, and sliderSlid handles a drag and the seek at its release. The
 * bar and the knob read and write the shared trackDuration, trackProgressFraction and
 * trackProgressTimerInterval, and they keep the last animated bar width and knob x between calls.
 */
#include "app/ViewControllers/TrackProgressBar.h"

#include <cmath>

#include "app/Global/Global.h"
#include "kit/appkit/Application.h"
#include "kit/foundation/DateComponentsFormatter.h"
#include "kit/quartz/BasicAnimation.h"
#include "kit/quartz/Transaction.h"

namespace zentrel {
namespace {

// The knob is dim at rest and fully opaque while the slider is held.
constexpr double knobRestingOpacity = 0.25;
constexpr double knobHeldOpacity = 1.0;
constexpr double knobEllipseY = 3;
constexpr double knobDiameter = 9;

// One row of the counter table: below `below` seconds, these units and this prefix.
struct CounterStyle {
  double below;
  kit::CalendarUnits units;
  const char* prefix;
};

constexpr kit::CalendarUnits seconds{false, false, true};
constexpr kit::CalendarUnits minutesAndSeconds{false, true, true};
constexpr kit::CalendarUnits hoursMinutesAndSeconds{true, true, true};
constexpr double always = INFINITY;

// The first row whose limit lies above the time wins: 7 s, formatted as 7, reads 0:07, and 42 s
// reads 0:42.
constexpr CounterStyle elapsedStyles[] = {
    {10, seconds, "0:0"}, {60, seconds, "0:"}, {always, minutesAndSeconds, ""}};
constexpr CounterStyle durationStyles[] = {
    {10, seconds, "0:0"}, {60, minutesAndSeconds, "0:"}, {always, hoursMinutesAndSeconds, ""}};

template <std::size_t count>
std::optional<std::string> counterText(double time, const CounterStyle (&styles)[count]) {
  for (const auto& style : styles) {
    // A NaN or infinite time passes no row, so it yields no text.
    if (!(time < style.below)) continue;
    kit::DateComponentsFormatter formatter;
    formatter.setUnitsStyle(kit::DateComponentsUnitsStyle::Positional);
    formatter.setAllowedUnits(style.units);
    const auto text = formatter.stringFromTimeInterval(time);
    if (!text) return std::nullopt;
    return style.prefix + *text;
  }
  return std::nullopt;
}

// Compares the application's current event with the given type, so the slider's action can tell a
// press from a release.
bool isLeftMouse(kit::EventType type) {
  const auto& event = kit::Application::shared().currentEvent();
  return event && event->type == type;
}

}  // namespace

std::optional<std::string> elapsedCounterText(double seconds) { return counterText(seconds, elapsedStyles); }
std::optional<std::string> durationCounterText(double seconds) { return counterText(seconds, durationStyles); }

void refreshTrackTiming(double duration) {
  trackDuration = duration;
  trackPosition = currentTrackPosition();
  // A zero duration gives a fraction of 0 rather than a division by zero; position 30 s of 120 s
  // gives 0.25.
  trackProgressFraction = duration == 0 ? 0.0 : *trackPosition / duration;
}

void TrackProgressBar::setUpSlider() {
  const auto slider = progressBarInvisibleSlider.lock();
  if (!slider) return;
  // Alpha 0 hides the slider, but it still takes the mouse over the bar.
  slider->setAlphaValue(0);
  slider->setMinValue(0);
  slider->setMaxValue(progressSliderScale);
  // Continuous, so sliderSlid runs on every move of a drag and not only at its release.
  slider->setContinuous(true);
}

void TrackProgressBar::setUpProgressBarLayers() {
  // A (0, 0) anchor makes a change of bounds width grow the bar from its left edge.
  progressBarLayer->setAnchorPoint({0, 0});
  const kit::Rect track = progressBarView.expired() ? kit::Rect{} : progressBarView.lock()->bounds();
  kit::Rect frame = progressBarLayer->frame();
  frame.size.width = track.size.width;
  progressBarLayer->setFrame(frame);
  frame.size.height = track.size.height;
  progressBarLayer->setFrame(frame);
  kit::Rect bounds = progressBarLayer->bounds();
  // The bar starts empty until the first progress step.
  bounds.size.width = 0;
  progressBarLayer->setBounds(bounds);
  progressBarLayer->setCornerRadius(progressBarCornerRadius);
  const auto host = progressBarProgressView.lock();
  const auto hostLayer = host ? host->layer() : nullptr;
  // Without a host layer, neither the bar nor the knob is attached.
  if (hostLayer) hostLayer->addSublayer(progressBarLayer);

  kit::Path knob;
  // The 9-point circle sits at (knobEllipseX, 3) inside the knob layer, offset from the layer's
  // position.
  knob.addEllipseInRect(kit::makeRect(knobEllipseX, knobEllipseY, knobDiameter, knobDiameter));
  knobCAShapeLayer->setPath(knob);
  knobCAShapeLayer->setFillColor(kit::Color::whiteColor());
  knobCAShapeLayer->setOpacity(knobRestingOpacity);
  if (hostLayer) hostLayer->addSublayer(knobCAShapeLayer);
}

double TrackProgressBar::trackWidth() const {
  const auto track = progressBarView.lock();
  return track ? track->bounds().size.width : 0;
}

void TrackProgressBar::animateProgressBarWidth(std::string_view mode) {
  // A missing or NaN fraction leaves the bar as it is.
  if (!trackProgressFraction || std::isnan(*trackProgressFraction)) return;
  const double p = *trackProgressFraction;
  const double width = trackWidth();
  // The width is trackWidth × p + 20 × (1 − p), so it never falls below the knob size: on a
  // 300-point track, p = 0.5 gives 150 + 10 = 160, p = 0 gives 20 and p = 1 gives 300.
  const double knobShare = knobSize * (1 - p);
  kit::Rect bounds = progressBarLayer->bounds();
  bounds.size.width = width * p + knobShare;
  progressBarLayer->setBounds(bounds);
  // The model width is already set, and without an explicit animation the layer's implicit one
  // shows the change.
  if (mode != "explicit" || !trackProgressTimerInterval) return;
  kit::BasicAnimation growth("bounds.size.width");
  growth.setDuration(*trackProgressTimerInterval);
  growth.setFromValue(barAnimationPreviousWidth + knobShare);
  growth.setToValue(width * p + knobShare);
  progressBarLayer->addAnimation(growth, "bounds.size.width");
  // The stored width leaves out the knob share; the next animation adds the share back to its
  // from-value.
  barAnimationPreviousWidth = width * p;
}

void TrackProgressBar::moveProgressKnob(std::string_view mode) {
  if (sliderIsBeingDragged) {
    // A slider value of 720 places the knob at 720 ÷ 1440 = 0.5 of the track.
    if (const auto slider = progressBarInvisibleSlider.lock())
      knobPositionPercent = slider->doubleValue() / progressSliderScale;
    knobCAShapeLayer->setFillColor(kit::Color::whiteColor());
    knobCAShapeLayer->setOpacity(knobHeldOpacity);
    placeKnobAtDraggedPosition();
    return;
  }
  knobCAShapeLayer->setOpacity(knobRestingOpacity);
  // Places the knob at the last dragged position, or leaves it where it is when there has been no
  // drag.
  if (mode == "none") {
    placeKnobAtDraggedPosition();
    return;
  }
  if (!trackProgressFraction) return;
  // Reads the bar's width, so the knob needs animateProgressBarWidth to have run first in the same
  // step.
  const double barEnd = progressBarLayer->bounds().size.width;
  knobCAShapeLayer->setPosition({barEnd, knobCAShapeLayer->position().y});
  if (trackProgressTimerInterval) {
    kit::BasicAnimation glide("position.x");
    glide.setDuration(*trackProgressTimerInterval);
    glide.setFromValue(knobAnimationPreviousX);
    glide.setToValue(barEnd);
    knobCAShapeLayer->addAnimation(glide, "position.x");
  }
  knobAnimationPreviousX = knobCAShapeLayer->position().x;
}

// Before any drag there is no dragged position, and the knob stays where it is.
void TrackProgressBar::placeKnobAtDraggedPosition() {
  if (!knobPositionPercent) return;
  const double q = *knobPositionPercent;
  kit::Transaction::begin();
  // Without this the position change would animate, and the knob would lag behind the pointer.
  kit::Transaction::setDisableActions(true);
  // Uses the same formula as the bar's width, so the knob sits where a bar at fraction q would
  // end.
  knobCAShapeLayer->setPosition({trackWidth() * q + (1 - q) * knobSize, knobCAShapeLayer->position().y});
  kit::Transaction::commit();
}

void TrackProgressBar::sliderSlid() {
  if (isLeftMouse(kit::EventType::LeftMouseDown)) sliderIsBeingDragged = true;
  if (isLeftMouse(kit::EventType::LeftMouseUp)) {
    sliderIsBeingDragged = false;
    const auto slider = progressBarInvisibleSlider.lock();
    // At the release it seeks: a value of 720 on a 200-second track seeks to 100 s.
    if (slider && trackDuration) setTrackPosition(slider->doubleValue() / progressSliderScale * *trackDuration);
    animateProgressBarWidth("implicit");
  }
  moveProgressKnob("none");
}

void TrackProgressBar::progressStep() {
  // The bar comes before the knob because the knob takes its target from the bar's new width.
  animateProgressBarWidth("explicit");
  moveProgressKnob("explicit");
  // While the user holds the slider, it is not moved under the pointer.
  if (sliderIsBeingDragged || !trackProgressFraction) return;
  if (const auto slider = progressBarInvisibleSlider.lock())
    slider->setDoubleValue(*trackProgressFraction * progressSliderScale);
}

}  // namespace zentrel
