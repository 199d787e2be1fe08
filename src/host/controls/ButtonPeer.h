#pragma once

#include "host/controls/ControlPeer.h"

class QAbstractButton;
class QLabel;

namespace kit {
class Button;
}

namespace zentrel::host {

// A kit button as a push button, a flat text link, an image (tool) button, a check box or a radio
// button. The title of a link, and an attributed title, show in a label laid over the button,
// which keeps the clicks.
class ButtonPeer final : public ControlPeer {
 public:
  enum class Look { Push, Link, Image, CheckBox, Radio };

  ButtonPeer(kit::Button& button, QWidget* parent);

  static Look lookOf(const kit::Button& button);
  bool suits(const kit::View& view) const override;

 protected:
  void show(kit::View& view) override;

 private:
  void showTitle(const kit::Button& button);
  void showImage(const kit::Button& button);
  void showColours(const kit::Button& button);

  Look look;
  QAbstractButton* button;
  QLabel* titleLabel;
  bool clickSeen = false;
};

}  // namespace zentrel::host
