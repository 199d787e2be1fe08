#pragma once

#include <QColor>
#include <QSize>
#include <memory>
#include <optional>

#include "host/controls/ControlPeer.h"
#include "kit/appkit/Shadow.h"

class QAbstractButton;
class QLabel;

namespace kit {
class Button;
class Image;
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
  // Whether nothing the button shows reads as words: a picture, a shape drawn under it, or a
  // glyph alone. Such a button shows its name as its tooltip.
  static bool showsNoWords(const kit::Button& button);
  bool suits(const kit::View& view) const override;

 protected:
  void show(kit::View& view) override;

 private:
  // What an icon is made from. The same again makes the same icon: building it anew would cost
  // the work, and each new icon leaves a picture more in Qt's pixmap cache.
  struct IconSource {
    std::shared_ptr<kit::Image> image;
    std::optional<kit::Color> tint;
    std::optional<kit::Shadow> shadow;
    QSize side;
    double cornerRadius = 0;
    QColor textColour;
    qreal pixelRatio = 1;
    friend bool operator==(const IconSource&, const IconSource&) = default;
  };

  void showTitle(const kit::Button& button);
  void showImage(const kit::Button& button);
  IconSource iconSourceOf(const kit::Button& button) const;
  void showColours(const kit::Button& button);

  Look look;
  IconSource shownIcon;
  QAbstractButton* button;
  QLabel* titleLabel;
  bool clickSeen = false;
};

}  // namespace zentrel::host
