#pragma once

#include <string>

#include "kit/appkit/Control.h"
#include "kit/appkit/ControlText.h"

namespace kit {

// How a text too long for its field shows: on one line, ending after the last whole word that
// fits with "…" (a single word too long for the field is cut where it must be), or broken into
// lines between words.
enum class LineBreakMode { ByTruncatingTail, ByWordWrapping };

// A line of text: a label (neither editable nor bordered) or a field the user types into, which
// sends its action when the user presses Return.
class TextField : public Control {
 public:
  explicit TextField(Rect frame = {});
  // A label of one line.
  static std::shared_ptr<TextField> labelWithString(std::string text, Rect frame = {});
  // A label whose text runs over as many lines as it needs.
  static std::shared_ptr<TextField> wrappingLabelWithString(std::string text, Rect frame = {});

  // Setting the plain text drops an attributed value: the text takes the field's own style.
  const std::string& stringValue() const { return text.plain(); }
  void setStringValue(std::string value);
  // Empty when the value is plain. Setting it also sets the plain text to its text.
  const AttributedString& attributedStringValue() const { return text.attributed(); }
  void setAttributedStringValue(AttributedString value);

  bool isEditable() const { return editable; }
  void setEditable(bool isEditable);
  bool isBordered() const { return bordered; }
  void setBordered(bool isBordered);
  LineBreakMode lineBreakMode() const { return lineBreak; }
  void setLineBreakMode(LineBreakMode mode);
  // A label whose text may be far longer than it has room for: the field keeps its frame and the
  // text scrolls inside it, laid out once for each text it is given.
  bool isScrollable() const { return scrollable; }
  void setScrollable(bool isScrollable);

 private:
  ControlText text;
  bool editable = true;
  bool bordered = true;
  LineBreakMode lineBreak = LineBreakMode::ByTruncatingTail;
  bool scrollable = false;
};

}  // namespace kit
