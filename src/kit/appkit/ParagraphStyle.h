#pragma once

namespace kit {

// Natural follows the writing direction: left for the program's texts.
enum class TextAlignment { Natural, Left, Center, Right };

struct ParagraphStyle {
  TextAlignment alignment = TextAlignment::Natural;
  // Points the first line of a paragraph starts right of the others.
  double firstLineHeadIndent = 0;

  friend bool operator==(const ParagraphStyle&, const ParagraphStyle&) = default;
};

}  // namespace kit
