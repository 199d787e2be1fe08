#include "host/controls/TextFieldPeer.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "host/controls/ElidedText.h"
#include "host/controls/RichText.h"
#include "host/controls/model/ShownText.h"
#include "kit/appkit/TextField.h"

namespace zentrel::host {
namespace {

QWidget* makeWidget(const kit::TextField& field, QWidget* parent) {
  if (field.isEditable()) return new QLineEdit(parent);
  if (field.isScrollable()) {
    // Unlike a label, which lays its whole text out again at every paint, the text area keeps its
    // layout and paints only the lines in view.
    auto* area = new QPlainTextEdit(parent);
    area->setReadOnly(true);
    area->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    area->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    area->viewport()->setAutoFillBackground(false);
    return area;
  }
  return new QLabel(parent);
}

}  // namespace

TextFieldPeer::TextFieldPeer(kit::TextField& field, QWidget* parent)
    : ControlPeer(field, makeWidget(field, parent)), editable(field.isEditable()), scrollable(field.isScrollable()) {
  if (!editable && scrollable) {
    textArea = static_cast<QPlainTextEdit*>(widget());
    return;
  }
  if (!editable) {
    label = static_cast<QLabel*>(widget());
    return;
  }
  lineEdit = static_cast<QLineEdit*>(widget());
  QObject::connect(lineEdit, &QLineEdit::textEdited, [this](const QString& text) {
    fromUser([&text](kit::View& view) { static_cast<kit::TextField&>(view).setStringValue(text.toStdString()); });
  });
  QObject::connect(lineEdit, &QLineEdit::returnPressed, [this] {
    fromUser([](kit::View& view) { static_cast<kit::TextField&>(view).sendAction(); });
  });
}

bool TextFieldPeer::suits(const kit::View& view) const {
  const auto* field = dynamic_cast<const kit::TextField*>(&view);
  return field && field->isEditable() == editable && (editable || field->isScrollable() == scrollable);
}

void TextFieldPeer::show(kit::View& view) {
  const auto& field = static_cast<const kit::TextField&>(view);
  const auto& rich = field.attributedStringValue();
  const auto alignment = toQtAlignment(paragraphAlignment(rich).value_or(field.alignment()));
  if (lineEdit) {
    const QString text = QString::fromStdString(field.stringValue());
    // Setting the same text again would move the caret while the user types.
    if (lineEdit->text() != text) lineEdit->setText(text);
    lineEdit->setAlignment(alignment);
    lineEdit->setFrame(field.isBordered());
    return;
  }
  if (textArea) return showScrolling(field, alignment);
  const bool wraps = field.lineBreakMode() == kit::LineBreakMode::ByWordWrapping;
  label->setWordWrap(wraps);
  if (rich.empty()) {
    label->setTextFormat(Qt::PlainText);
    const QString text = displayText(wraps ? field.stringValue() : shownText(field.stringValue()));
    const QString shown =
        wraps ? text : elidedAtWord(field.stringValue(), QFontMetricsF(label->font()), label->contentsRect().width());
    label->setText(shown);
    // What the line leaves out shows under the pointer.
    label->setToolTip(shown == text ? QString() : text);
  } else {
    label->setTextFormat(Qt::RichText);
    label->setText(toRichText(rich));
  }
  // A label's text starts at its top, however tall the field, as on the platform.
  label->setAlignment((alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop);
  label->setFrameShape(field.isBordered() ? QFrame::StyledPanel : QFrame::NoFrame);
}

// Plain text only: the notes it is meant for have no style of their own.
void TextFieldPeer::showScrolling(const kit::TextField& field, Qt::Alignment alignment) {
  if (field.stringValue() != textAreaText) {
    textAreaText = field.stringValue();
    textArea->setPlainText(displayText(textAreaText));
  }
  if (textArea->document()->defaultTextOption().alignment() != (alignment & Qt::AlignHorizontal_Mask)) {
    QTextOption option = textArea->document()->defaultTextOption();
    option.setAlignment(alignment & Qt::AlignHorizontal_Mask);
    textArea->document()->setDefaultTextOption(option);
  }
  textArea->setFrameShape(field.isBordered() ? QFrame::StyledPanel : QFrame::NoFrame);
}

}  // namespace zentrel::host
