#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "kit/appkit/Slider.h"
#include "kit/appkit/View.h"
#include "kit/quartz/Layer.h"
#include "kit/quartz/ShapeLayer.h"

namespace zentrel {

// The seek slider's scale: a value v stands for the fraction v ÷ 1440 of the track.
inline constexpr double progressSliderScale = 1440.0;

// The counter texts for `seconds`; none when the time cannot be formatted. The elapsed time keeps
// counting minutes past the hour ("62:05"), the duration shows hours ("1:02:05").
std::optional<std::string> elapsedCounterText(double seconds);
std::optional<std::string> durationCounterText(double seconds);

// The timing refresh: the shared duration as given, the position from the player, the fraction.
void refreshTrackTiming(double duration);

// The progress bar that the popover and the progress-bar window share: a coloured bar that grows
// from the left inside the track view, a knob at its end and a transparent slider over it for
// seeking. Its controller owns it and connects the outlets. Main thread only.
class TrackProgressBar {
 public:
  // `knobEllipseX` places the knob's circle left of the knob layer's position.
  explicit TrackProgressBar(double knobEllipseX) : knobEllipseX(knobEllipseX) {}

  // Transparent, continuous, from 0 to the slider scale.
  void setUpSlider();
  // Builds the bar (empty) and the knob inside the progress host view.
  void setUpProgressBarLayers();
  // "explicit" animates the bar over one progress-timer interval; any other mode leaves the change
  // to the layer's implicit animation.
  void animateProgressBarWidth(std::string_view mode);
  // Any mode but "none" animates the knob to the bar's end; "none" places it at the dragged
  // position without animation. While the slider is held the knob follows the slider.
  void moveProgressKnob(std::string_view mode);
  // The slider's action: a press holds the knob, a release seeks, every call places the knob.
  void sliderSlid();
  // The bar, the knob and, unless the user holds it, the slider follow the shared fraction.
  void progressStep();

  std::weak_ptr<kit::View> progressBarView;
  std::weak_ptr<kit::View> progressBarProgressView;
  std::weak_ptr<kit::Slider> progressBarInvisibleSlider;

  const std::shared_ptr<kit::Layer> progressBarLayer = std::make_shared<kit::Layer>();
  const std::shared_ptr<kit::ShapeLayer> knobCAShapeLayer = std::make_shared<kit::ShapeLayer>();
  static constexpr double knobSize = 20.0;
  std::optional<double> knobPositionPercent;
  double barAnimationPreviousWidth = 0;
  double knobAnimationPreviousX = 0;
  bool sliderIsBeingDragged = false;

 private:
  double trackWidth() const;
  void placeKnobAtDraggedPosition();

  const double knobEllipseX;
};

}  // namespace zentrel
