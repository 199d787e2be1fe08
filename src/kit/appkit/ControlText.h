#pragma once

#include <string>

#include "kit/appkit/AttributedString.h"

namespace kit {

// What a control shows as text: plain, or attributed with its plain text beside it. Setting the
// plain text drops the attributes, so the text takes the control's own style again.
class ControlText {
 public:
  const std::string& plain() const { return plainText; }
  // Empty while the text is plain.
  const AttributedString& attributed() const { return attributedText; }

  // Each returns whether anything changed.
  bool setPlain(std::string text);
  bool setAttributed(AttributedString text);

 private:
  std::string plainText;
  AttributedString attributedText;
};

}  // namespace kit
