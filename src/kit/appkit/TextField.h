#pragma once

#include <string>

#include "kit/appkit/Control.h"
#include "kit/appkit/ControlText.h"

namespace kit {

// A line of text: a label (neither editable nor bordered) or a field the user types into, which
// sends its action when the user presses Return.
class TextField : public Control {
 public:
  explicit TextField(Rect frame = {});
  static std::shared_ptr<TextField> labelWithString(std::string text, Rect frame = {});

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
  // A label whose text may be far longer than it has room for: the field keeps its frame and the
  // text scrolls inside it, laid out once for each text it is given.
  bool isScrollable() const { return scrollable; }
  void setScrollable(bool isScrollable);

 private:
  ControlText text;
  bool editable = true;
  bool bordered = true;
  bool scrollable = false;
};

}  // namespace kit
