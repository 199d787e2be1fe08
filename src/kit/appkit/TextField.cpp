/*
 * Builds text fields and labels and stores their settings. Each setter calls changed only when the
 * stored value really differs, so setting the same value again sends nothing.
 */
#include "kit/appkit/TextField.h"

namespace kit {

TextField::TextField(Rect frame) : Control(frame) {}

std::shared_ptr<TextField> TextField::labelWithString(std::string text, Rect frame) {
  auto label = std::make_shared<TextField>(frame);
  label->setEditable(false);
  label->setBordered(false);
  label->setStringValue(std::move(text));
  return label;
}

std::shared_ptr<TextField> TextField::wrappingLabelWithString(std::string text, Rect frame) {
  auto label = labelWithString(std::move(text), frame);
  // Built on labelWithString, so a wrapping label differs from a plain label only in its line
  // break mode.
  label->setLineBreakMode(LineBreakMode::ByWordWrapping);
  return label;
}

void TextField::setStringValue(std::string value) {
  // changed runs only when setPlain answers true, just as the flag setters below return early on
  // equal values.
  if (text.setPlain(std::move(value))) changed();
}

void TextField::setAttributedStringValue(AttributedString value) {
  if (text.setAttributed(std::move(value))) changed();
}

void TextField::setEditable(bool isEditable) {
  if (editable == isEditable) return;
  editable = isEditable;
  changed();
}

void TextField::setBordered(bool isBordered) {
  if (bordered == isBordered) return;
  bordered = isBordered;
  changed();
}

void TextField::setLineBreakMode(LineBreakMode mode) {
  if (lineBreak == mode) return;
  lineBreak = mode;
  changed();
}

void TextField::setScrollable(bool isScrollable) {
  if (scrollable == isScrollable) return;
  scrollable = isScrollable;
  changed();
}

}  // namespace kit
