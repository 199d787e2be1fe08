#include "host/controls/ButtonPeer.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QToolButton>
#include <algorithm>

#include "host/ContentShadow.h"
#include "host/QtGraphicsContext.h"
#include "host/QtImage.h"
#include "host/RoundedPicture.h"
#include "host/SymbolIcon.h"
#include "host/controls/ElidedText.h"
#include "host/controls/RichText.h"
#include "host/controls/model/ShownText.h"
#include "kit/appkit/Button.h"
#include "kit/quartz/Layer.h"

namespace zentrel::host {
namespace {

using Look = ButtonPeer::Look;

// Room between the button's edges and a title in the label.
constexpr int titleMargin = 2;

// Styles draw the keyboard focus of a push button into its bevel, which a flat button has not: a
// text link reached by Tab draws the style's focus frame itself. The style still decides when
// (most show it only after keyboard navigation) and how.
class LinkButton final : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPushButton::paintEvent(event);
    if (!hasFocus()) return;
    QStyleOptionFocusRect frame;
    frame.initFrom(this);
    frame.backgroundColor = palette().color(QPalette::Window);
    QStylePainter(this).drawPrimitive(QStyle::PE_FrameFocusRect, frame);
  }
};

QAbstractButton* makeButton(Look look, QWidget* parent) {
  switch (look) {
    case Look::Push:
      return new QPushButton(parent);
    case Look::Link: {
      auto* link = new LinkButton(parent);
      link->setFlat(true);
      link->setCursor(Qt::PointingHandCursor);
      return link;
    }
    case Look::Image: {
      auto* imageButton = new QToolButton(parent);
      imageButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
      return imageButton;
    }
    case Look::CheckBox:
      return new QCheckBox(parent);
    case Look::Radio: {
      // kit groups radio buttons by superview and action; Qt would group every radio button of
      // the window.
      auto* radio = new QRadioButton(parent);
      radio->setAutoExclusive(false);
      return radio;
    }
  }
  return new QPushButton(parent);
}

// A title's "&" is text, not the mark of a keyboard shortcut.
QString literalTitle(const std::string& title) {
  return QString::fromStdString(shownText(title)).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// Template images (symbols) take the tint in every opaque pixel; their alpha keeps the shape.
QImage tinted(QImage image, const kit::Color& tint) {
  image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&image);
  painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
  painter.fillRect(image.rect(), toQColor(tint));
  return image;
}

// The name of a button that shows no words: its accessibility label, else its symbol's
// description, else its title.
QString wordlessButtonName(const kit::Button& button) {
  if (!button.accessibilityLabel().empty()) return QString::fromStdString(button.accessibilityLabel());
  if (const auto image = button.image(); image && !image->accessibilityDescription().empty())
    return QString::fromStdString(image->accessibilityDescription());
  return QString::fromStdString(shownText(button.title()));
}

}  // namespace

ButtonPeer::ButtonPeer(kit::Button& kitButton, QWidget* parent)
    : ControlPeer(kitButton, makeButton(lookOf(kitButton), parent)),
      look(lookOf(kitButton)),
      button(static_cast<QAbstractButton*>(widget())),
      titleLabel(new QLabel(button)) {
  titleLabel->setTextFormat(Qt::RichText);
  titleLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* layout = new QHBoxLayout(button);
  layout->setContentsMargins(titleMargin, 0, titleMargin, 0);
  layout->addWidget(titleLabel);
  titleLabel->hide();
  QObject::connect(button, &QAbstractButton::pressed, [this] {
    fromUser([](kit::View& view) { static_cast<kit::Control&>(view).userPressed(); });
  });
  // A release outside the button sends no `clicked`, and kit then does nothing either.
  QObject::connect(button, &QAbstractButton::clicked, [this] {
    fromUser([](kit::View& view) { static_cast<kit::Control&>(view).userReleased(true); });
  });
}

Look ButtonPeer::lookOf(const kit::Button& button) {
  switch (button.buttonType()) {
    case kit::ButtonType::Switch: return Look::CheckBox;
    case kit::ButtonType::Radio: return Look::Radio;
    case kit::ButtonType::MomentaryPushIn: break;
  }
  const bool showsImage = button.image() && button.imagePosition() != kit::ImagePosition::NoImage;
  if (showsImage && (button.imagePosition() == kit::ImagePosition::ImageOnly || button.title().empty()))
    return Look::Image;
  return button.isBordered() ? Look::Push : Look::Link;
}

bool ButtonPeer::showsNoWords(const kit::Button& button) {
  const Look look = lookOf(button);
  if (look == Look::Image) return true;
  if (look == Look::CheckBox || look == Look::Radio) return false;
  const QString title = QString::fromStdString(shownText(button.title()));
  return std::none_of(title.begin(), title.end(), [](QChar character) { return character.isLetterOrNumber(); });
}

bool ButtonPeer::suits(const kit::View& view) const {
  const auto* kitButton = dynamic_cast<const kit::Button*>(&view);
  return kitButton && lookOf(*kitButton) == look;
}

void ButtonPeer::show(kit::View& view) {
  const auto& kitButton = static_cast<const kit::Button&>(view);
  showTitle(kitButton);
  showImage(kitButton);
  showColours(kitButton);
  if (auto* toolButton = qobject_cast<QToolButton*>(button)) toolButton->setAutoRaise(!kitButton.isBordered());
  if (auto* pushButton = qobject_cast<QPushButton*>(button)) pushButton->setFlat(!kitButton.isBordered());
  if (auto* checkBox = qobject_cast<QCheckBox*>(button)) {
    checkBox->setTristate(kitButton.state() == kit::ControlStateValue::Mixed);
    checkBox->setCheckState(kitButton.state() == kit::ControlStateValue::On      ? Qt::Checked
                            : kitButton.state() == kit::ControlStateValue::Mixed ? Qt::PartiallyChecked
                                                                                 : Qt::Unchecked);
  } else if (look == Look::Radio) {
    button->setChecked(kitButton.state() == kit::ControlStateValue::On);
  }
}

// Text links and attributed titles show in the label, which aligns and elides them and styles
// each run; the widget's own text serves the other looks.
void ButtonPeer::showTitle(const kit::Button& kitButton) {
  const auto& attributed = kitButton.attributedTitle();
  const bool inLabel = look == Look::Link || (look == Look::Push && !attributed.empty());
  titleLabel->setVisible(inLabel);
  // Nothing but a picture, a shape or a glyph says what such a button does: the pointer's tooltip
  // and assistive technologies get its name.
  const bool wordless = showsNoWords(kitButton);
  const QString name = wordless ? wordlessButtonName(kitButton) : QString();
  button->setToolTip(name);
  if (wordless) button->setAccessibleName(name);
  if (look == Look::Image) {
    button->setText(QString());
  } else if (inLabel) {
    button->setText(QString());
    if (!wordless && kitButton.accessibilityLabel().empty()) button->setAccessibleName(QString::fromStdString(shownText(kitButton.title())));
  } else {
    button->setText(literalTitle(kitButton.title()));
  }
  if (!inLabel) return;
  const kit::TextAlignment alignment = paragraphAlignment(attributed).value_or(kitButton.alignment());
  // A button's natural alignment is the centre.
  titleLabel->setAlignment(toQtAlignment(alignment == kit::TextAlignment::Natural ? kit::TextAlignment::Center : alignment));
  if (attributed.empty()) {
    titleLabel->setTextFormat(Qt::PlainText);
    const int width = button->width() - 2 * titleMargin;
    titleLabel->setText(elidedAtWord(kitButton.title(), QFontMetricsF(titleLabel->font()), width));
  } else {
    titleLabel->setTextFormat(Qt::RichText);
    titleLabel->setText(toRichText(attributed));
  }
}

ButtonPeer::IconSource ButtonPeer::iconSourceOf(const kit::Button& kitButton) const {
  IconSource source;
  source.image = kitButton.image();
  if (!source.image || kitButton.imagePosition() == kit::ImagePosition::NoImage) return {};
  source.tint = kitButton.contentTintColor();
  source.shadow = kitButton.shadow();
  source.side = (button->size() - QSize(4, 4)).expandedTo(QSize(1, 1));
  if (source.image->isSymbol() && look != Look::Image) source.side = button->iconSize();
  const auto layer = kitButton.layer();
  if (look == Look::Image && layer && layer->masksToBounds()) source.cornerRadius = layer->cornerRadius();
  source.textColour = button->palette().color(QPalette::ButtonText);
  source.pixelRatio = button->devicePixelRatioF();
  return source;
}

void ButtonPeer::showImage(const kit::Button& kitButton) {
  IconSource source = iconSourceOf(kitButton);
  if (source == shownIcon) return;
  shownIcon = std::move(source);
  const IconSource& icon = shownIcon;
  if (!icon.image) {
    button->setIcon(QIcon());
    return;
  }
  if (icon.image->isSymbol()) {
    // A symbol is drawn at the size it is shown, in the tint or the button's text colour.
    const QPixmap symbol = symbolPixmap(icon.image->symbolName(), icon.side, icon.pixelRatio,
                                        icon.tint ? std::optional<QColor>(toQColor(*icon.tint)) : std::nullopt,
                                        icon.textColour);
    button->setIcon(QIcon(withShadow(symbol, icon.shadow)));
    if (look == Look::Image) button->setIconSize(icon.side);
    return;
  }
  // A picture fills the button's area, less its margin (iconSourceOf's side).
  QImage picture = toQImage(*icon.image);
  if (icon.tint) picture = tinted(std::move(picture), *icon.tint);
  const QSize shown = look == Look::Image ? picture.size().scaled(icon.side, Qt::KeepAspectRatio) : button->iconSize();
  // Scaled down once here to the size it is shown at: an icon scaled at every paint costs a smooth
  // scaling of the whole picture each time, which Qt spreads over its pooled threads.
  const QSize pixels = shown * icon.pixelRatio;
  QPixmap pixmap;
  if (picture.width() > pixels.width() || picture.height() > pixels.height()) {
    pixmap = QPixmap::fromImage(picture.scaled(pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    pixmap.setDevicePixelRatio(icon.pixelRatio);
  } else {
    pixmap = QPixmap::fromImage(picture);
  }
  if (icon.cornerRadius > 0) pixmap = roundedPicture(pixmap, icon.side, icon.cornerRadius, icon.pixelRatio);
  button->setIcon(QIcon(withShadow(pixmap, icon.shadow)));
  if (look == Look::Image) button->setIconSize(shown);
}

void ButtonPeer::showColours(const kit::Button& kitButton) {
  QPalette palette;
  if (const auto& tint = kitButton.contentTintColor()) {
    const QColor colour = toQColor(*tint);
    palette.setColor(QPalette::ButtonText, colour);
    palette.setColor(QPalette::WindowText, colour);
  }
  button->setPalette(palette);
}

}  // namespace zentrel::host
