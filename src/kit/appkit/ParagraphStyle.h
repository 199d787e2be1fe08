#pragma once

namespace kit {

// Natural follows the writing direction: left for the program's texts.
enum class TextAlignment { Natural, Left, Center, Right };

struct ParagraphStyle {
  TextAlignment alignment = TextAlignment::Natural;

  friend bool operator==(const ParagraphStyle&, const ParagraphStyle&) = default;
};

}  // namespace kit
