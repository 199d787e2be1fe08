/*
 * Builds Color values three ways: converting hue, saturation and brightness to RGB, copying a
 * colour with a new alpha, and returning fixed named colours. Most named colours are 0–255 channel
 * triples that the local helper scales to the 0–1 range with full alpha. The rest are written
 * directly as 0–1 components.
 */
#include "kit/quartz/Color.h"

#include <cmath>

namespace kit {

namespace {

// Each channel is divided by 255.0, so 255 becomes exactly 1.0 and 0 becomes 0.0. Alpha is always
// 1.
Color opaque(int red, int green, int blue) { return Color{red / 255.0, green / 255.0, blue / 255.0, 1.0}; }

}  // namespace

Color Color::colorWithHue(double hue, double saturation, double brightness, double alpha) {
  // std::fmod keeps the sign of the hue, so -0.25 gives -0.25 and the next line wraps it to 0.75.
  // A hue of 1.0 gives 0, the same sector as red.
  double wrapped = std::fmod(hue, 1.0);
  if (wrapped < 0) wrapped += 1.0;
  const double sector = wrapped * 6.0;
  // A tiny negative hue such as -1e-20 wraps to exactly 1.0 in doubles, which makes sector 6. The
  // % 6 folds that back to sector 0, where fraction is 0.
  const int index = static_cast<int>(sector) % 6;
  const double fraction = sector - std::floor(sector);
  // Traced for hue 0.25, saturation 1, brightness 1: sector 1.5, index 1, fraction 0.5, so p = 0,
  // q = 0.5, t = 0.5 and v = 1. Case 1 then gives (0.5, 1, 0).
  const double p = brightness * (1 - saturation);
  const double q = brightness * (1 - saturation * fraction);
  const double t = brightness * (1 - saturation * (1 - fraction));
  const double v = brightness;
  // In each sixth of the hue circle one channel sits at v and one at p. The third rises with
  // fraction (t) or falls with it (q).
  switch (index) {
    case 0: return Color{v, t, p, alpha};
    case 1: return Color{q, v, p, alpha};
    case 2: return Color{p, v, t, alpha};
    case 3: return Color{p, q, v, alpha};
    case 4: return Color{t, p, v, alpha};
    default: return Color{v, p, q, alpha};
  }
}

Color Color::colorWithAlphaComponent(double newAlpha) const { return Color{red, green, blue, newAlpha}; }

Color Color::systemRedColor() { return opaque(240, 64, 52); }
Color Color::systemGreenColor() { return opaque(48, 196, 84); }
Color Color::systemBlueColor() { return opaque(16, 118, 250); }
Color Color::systemOrangeColor() { return opaque(250, 146, 10); }
Color Color::systemYellowColor() { return opaque(252, 202, 16); }
Color Color::systemBrownColor() { return opaque(160, 128, 94); }
Color Color::systemPinkColor() { return opaque(248, 44, 86); }
Color Color::systemPurpleColor() { return opaque(178, 84, 216); }
Color Color::systemTealColor() { return opaque(80, 170, 196); }
Color Color::systemIndigoColor() { return opaque(90, 86, 212); }
Color Color::systemGrayColor() { return opaque(142, 142, 146); }
Color Color::cyanColor() { return Color{0, 1, 1, 1}; }
Color Color::magentaColor() { return Color{1, 0, 1, 1}; }
Color Color::blueColor() { return Color{0, 0, 1, 1}; }
Color Color::labelColor() { return Color{0, 0, 0, 0.85}; }
Color Color::secondaryLabelColor() { return Color{0, 0, 0, 0.5}; }
Color Color::controlTextColor() { return Color{0, 0, 0, 0.85}; }
// The accent colour is whatever systemBlueColor returns, so changing that one changes this one
// too.
Color Color::controlAccentColor() { return systemBlueColor(); }
Color Color::clearColor() { return Color{0, 0, 0, 0}; }
Color Color::blackColor() { return Color{0, 0, 0, 1}; }
Color Color::whiteColor() { return Color{1, 1, 1, 1}; }
Color Color::lightGrayColor() { return Color{2.0 / 3.0, 2.0 / 3.0, 2.0 / 3.0, 1}; }

}  // namespace kit
