/*
 * Implements Button's setters, activation and radio groups. Each setter returns early on an
 * unchanged value and otherwise calls changed() so the window's peer is told. Control calls
 * activate after a completed click, before storing any bound value and sending the action. Groups
 * are not stored: they are found each time among the superview's subviews by comparing actions.
 */
#include "kit/appkit/Button.h"

#include <vector>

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
      // Mixed counts as not on, so a click on a mixed check box turns it on.
      setState(controlState == ControlStateValue::On ? ControlStateValue::Off : ControlStateValue::On);
      break;
    case ButtonType::Radio:
      setState(ControlStateValue::On);
      break;
  }
}

bool Button::isInGroupOf(const Button& radio) const {
  // Both buttons must be radios whose actions test true and compare equal; a radio without an
  // action is in no group.
  return type == ButtonType::Radio && radio.type == ButtonType::Radio && action() && action() == radio.action();
}

void Button::turnOffOthersOfGroup() {
  const View* parent = superview();
  // With no superview or no action there are no siblings to turn off.
  if (!parent || !action()) return;
  for (const auto& sibling : parent->subviews()) {
    auto* radio = dynamic_cast<Button*>(sibling.get());
    // Turning a sibling off never starts another pass over the group, since only turning a radio
    // on does that.
    if (radio && radio != this && radio->isInGroupOf(*this)) radio->setState(ControlStateValue::Off);
  }
}

std::shared_ptr<Button> Button::neighbourInGroup(int step) const {
  const View* parent = superview();
  // A step of 0 would give back this button itself, so it is refused.
  if (!parent || step == 0) return nullptr;
  std::vector<std::shared_ptr<Button>> group;
  std::ptrdiff_t own = -1;
  for (const auto& sibling : parent->subviews()) {
    auto radio = std::dynamic_pointer_cast<Button>(sibling);
    // own is recorded before the push, so it equals the index this button takes in group.
    if (radio.get() == this) own = static_cast<std::ptrdiff_t>(group.size());
    if (radio && (radio.get() == this || radio->isInGroupOf(*this))) group.push_back(std::move(radio));
  }
  const std::ptrdiff_t wanted = own + step;
  // Example: in a group of three with this button at index 2, a step of 1 gives 3, which is past
  // the end, so nullptr. A step of -2 gives 0, the first radio. A group holding only this button
  // yields nothing.
  if (own < 0 || group.size() < 2 || wanted < 0 || wanted >= static_cast<std::ptrdiff_t>(group.size())) return nullptr;
  return group[static_cast<std::size_t>(wanted)];
}

}  // namespace kit
