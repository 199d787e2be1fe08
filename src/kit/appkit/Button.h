#pragma once

#include <memory>
#include <optional>
#include <string>

#include "kit/appkit/Control.h"
#include "kit/appkit/ControlText.h"
#include "kit/appkit/Image.h"
#include "kit/quartz/Color.h"

namespace kit {

enum class ButtonType {
  // A push button: a click sends the action and leaves the state alone.
  MomentaryPushIn,
  // A check box: a click turns it on or off.
  Switch,
  // A radio button: a click turns it on and the others of its group off.
  Radio,
};

enum class ControlStateValue { Mixed = -1, Off = 0, On = 1 };

// Where a button shows its image; ImageOnly shows no title, NoImage no image.
enum class ImagePosition { NoImage, ImageOnly, ImageLeft };

// A push button, check box, radio button, text link (a borderless push button with a title) or
// image button (an image shown alone). Radio buttons of one superview that share one action are a
// group: turning one on turns the others off.
class Button : public Control {
 public:
  explicit Button(Rect frame = {}, ButtonType type = ButtonType::MomentaryPushIn);

  ButtonType buttonType() const { return type; }
  void setButtonType(ButtonType buttonType);

  ControlStateValue state() const { return controlState; }
  void setState(ControlStateValue state);

  // The title as plain text; setting it drops an attributed title.
  const std::string& title() const { return titleText.plain(); }
  void setTitle(std::string title);
  // Empty when the title is plain. Setting it also sets the plain title to its text.
  const AttributedString& attributedTitle() const { return titleText.attributed(); }
  void setAttributedTitle(AttributedString title);

  bool isBordered() const { return bordered; }
  void setBordered(bool isBordered);

  // Colours the image and a plain title; empty: the desktop's colours.
  const std::optional<Color>& contentTintColor() const { return tint; }
  void setContentTintColor(std::optional<Color> color);

  std::shared_ptr<Image> image() const { return buttonImage; }
  void setImage(std::shared_ptr<Image> image);
  ImagePosition imagePosition() const { return position; }
  void setImagePosition(ImagePosition imagePosition);

  // The radio button `step` places after this one in its group (before it when negative), in the
  // order of their superview; none past either end, or for a button of no group.
  std::shared_ptr<Button> neighbourInGroup(int step) const;

 protected:
  void activate() override;

 private:
  void turnOffOthersOfGroup();
  bool isInGroupOf(const Button& radio) const;

  ButtonType type;
  ControlStateValue controlState = ControlStateValue::Off;
  ControlText titleText;
  bool bordered = true;
  std::optional<Color> tint;
  std::shared_ptr<Image> buttonImage;
  ImagePosition position = ImagePosition::ImageLeft;
};

}  // namespace kit
