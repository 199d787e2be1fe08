#pragma once

#include <optional>
#include <string>
#include <vector>

#include "kit/appkit/Font.h"
#include "kit/appkit/ParagraphStyle.h"
#include "kit/quartz/Color.h"

namespace kit {

// What a run of text looks like; an attribute left empty takes the control's own.
struct TextAttributes {
  std::optional<Font> font;
  std::optional<Color> foregroundColor;
  std::optional<ParagraphStyle> paragraphStyle;
  // Points above the baseline (negative: below).
  double baselineOffset = 0;

  friend bool operator==(const TextAttributes&, const TextAttributes&) = default;
};

struct AttributedRun {
  std::string text;
  TextAttributes attributes;

  friend bool operator==(const AttributedRun&, const AttributedRun&) = default;
};

// UTF-8 text in runs of equal attributes.
class AttributedString {
 public:
  AttributedString() = default;
  explicit AttributedString(std::string text, TextAttributes attributes = {});

  // The text of all runs.
  std::string string() const;
  const std::vector<AttributedRun>& runs() const { return textRuns; }
  bool empty() const { return textRuns.empty(); }

  void append(const AttributedString& other);
  // Sets the given attributes over the whole text; the others stay as they are.
  void addAttributes(const TextAttributes& attributes);

  friend bool operator==(const AttributedString&, const AttributedString&) = default;

 private:
  std::vector<AttributedRun> textRuns;
};

}  // namespace kit
