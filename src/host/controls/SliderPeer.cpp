#include "host/controls/SliderPeer.h"

#include <QApplication>
#include <QProxyStyle>
#include <QSlider>
#include <cmath>

#include "kit/appkit/Slider.h"

namespace zentrel::host {
namespace {

constexpr int steps = 1000;

// The groove takes the knob to where it is pressed, rather than a page towards it.
class JumpToPressStyle final : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == QStyle::SH_Slider_AbsoluteSetButtons) return Qt::LeftButton;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

double kitValue(const kit::Slider& slider, int position) {
  return slider.minValue() + (slider.maxValue() - slider.minValue()) * position / steps;
}

int position(const kit::Slider& slider) {
  const double range = slider.maxValue() - slider.minValue();
  if (range <= 0) return 0;
  return static_cast<int>(std::lround((slider.doubleValue() - slider.minValue()) / range * steps));
}

}  // namespace

SliderPeer::SliderPeer(kit::Slider& kitSlider, QWidget* parent)
    : ControlPeer(kitSlider, new QSlider(Qt::Horizontal, parent)), slider(static_cast<QSlider*>(widget())) {
  auto* style = new JumpToPressStyle;
  style->setParent(slider);
  slider->setStyle(style);
  slider->setRange(0, steps);
  slider->setSingleStep(steps / 100);
  slider->setPageStep(steps / 10);
  QObject::connect(slider, &QSlider::sliderPressed,
                   [this] { slid(slider->sliderPosition(), static_cast<int>(kit::EventType::LeftMouseDown)); });
  QObject::connect(slider, &QSlider::sliderMoved,
                   [this](int moved) { slid(moved, static_cast<int>(kit::EventType::LeftMouseDragged)); });
  QObject::connect(slider, &QSlider::sliderReleased,
                   [this] { slid(slider->sliderPosition(), static_cast<int>(kit::EventType::LeftMouseUp)); });
  // Keys and the wheel move the value without a press; a press's own first move comes with it.
  QObject::connect(slider, &QSlider::valueChanged, [this](int moved) {
    if (isUpdating() || slider->isSliderDown() || (QApplication::mouseButtons() & Qt::LeftButton)) return;
    slid(moved, static_cast<int>(kit::EventType::KeyDown));
  });
}

void SliderPeer::slid(int moved, int phase) {
  fromUser([moved, phase](kit::View& view) {
    auto& kitSlider = static_cast<kit::Slider&>(view);
    kitSlider.userSlid(kitValue(kitSlider, moved), static_cast<kit::EventType>(phase));
  });
}

void SliderPeer::show(kit::View& view) {
  const auto& kitSlider = static_cast<const kit::Slider&>(view);
  // While the user holds the knob it stays where the mouse is.
  if (!slider->isSliderDown()) slider->setValue(position(kitSlider));
}

}  // namespace zentrel::host
