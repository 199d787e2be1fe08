#pragma once

namespace kit {

enum class FontWeight { Regular, Medium, Semibold, Bold, Black };

// The desktop's interface font at a size and weight; the host picks the family.
struct Font {
  double pointSize = 13;
  FontWeight weight = FontWeight::Regular;
  // Digits of equal width, so that running counters do not jitter.
  bool monospacedDigits = false;

  friend bool operator==(const Font&, const Font&) = default;

  static Font systemFontOfSize(double size, FontWeight weight = FontWeight::Regular);
  // The font of texts in the desktop's status area.
  static Font menuBarFontOfSize(double size);
  static Font monospacedDigitSystemFontOfSize(double size, FontWeight weight = FontWeight::Regular);
};

}  // namespace kit
