#include "kit/appkit/Button.h"

namespace kit {

Button::Button(Rect frame, ButtonType type) : Control(frame), type(type) {}

void Button::setButtonType(ButtonType buttonType) {
  if (type == buttonType) return;
  type = buttonType;
  changed();
}

void Button::setState(ControlStateValue state) {
  if (controlState == state) return;
  controlState = state;
  // A radio button turned on by code leaves its group as consistent as one turned on by a click.
  if (type == ButtonType::Radio && state == ControlStateValue::On) turnOffOthersOfGroup();
  changed();
}

void Button::setTitle(std::string title) {
  if (titleText.setPlain(std::move(title))) changed();
}

void Button::setAttributedTitle(AttributedString title) {
  if (titleText.setAttributed(std::move(title))) changed();
}

void Button::setBordered(bool isBordered) {
  if (bordered == isBordered) return;
  bordered = isBordered;
  changed();
}

void Button::setContentTintColor(std::optional<Color> color) {
  if (tint == color) return;
  tint = color;
  changed();
}

void Button::setImage(std::shared_ptr<Image> image) {
  if (buttonImage == image) return;
  buttonImage = std::move(image);
  changed();
}

void Button::setImagePosition(ImagePosition imagePosition) {
  if (position == imagePosition) return;
  position = imagePosition;
  changed();
}

void Button::activate() {
  switch (type) {
    case ButtonType::MomentaryPushIn:
      break;
    case ButtonType::Switch:
      setState(controlState == ControlStateValue::On ? ControlStateValue::Off : ControlStateValue::On);
      break;
    case ButtonType::Radio:
      setState(ControlStateValue::On);
      break;
  }
}

void Button::turnOffOthersOfGroup() {
  const View* parent = superview();
  if (!parent || !action()) return;
  for (const auto& sibling : parent->subviews()) {
    auto* radio = dynamic_cast<Button*>(sibling.get());
    if (radio && radio != this && radio->type == ButtonType::Radio && radio->action() == action())
      radio->setState(ControlStateValue::Off);
  }
}

}  // namespace kit
