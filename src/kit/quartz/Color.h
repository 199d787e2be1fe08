#pragma once

namespace kit {

// An sRGB colour with alpha, each component from 0 to 1. The named system colours are fixed values
// of our own: the program never follows a desktop accent or a dark mode.
struct Color {
  double red = 0;
  double green = 0;
  double blue = 0;
  double alpha = 0;

  friend bool operator==(const Color&, const Color&) = default;

  // Hue, saturation and brightness from 0 to 1; a hue outside that range wraps around, so hue 1.0 is
  // red like hue 0.
  static Color colorWithHue(double hue, double saturation, double brightness, double alpha);
  Color colorWithAlphaComponent(double newAlpha) const;

  static Color systemRedColor();
  static Color systemGreenColor();
  static Color systemBlueColor();
  static Color systemOrangeColor();
  static Color systemYellowColor();
  static Color systemBrownColor();
  static Color systemPinkColor();
  static Color systemPurpleColor();
  static Color systemTealColor();
  static Color systemIndigoColor();
  static Color systemGrayColor();
  static Color cyanColor();
  static Color magentaColor();
  static Color blueColor();
  // Text and accent colours of controls.
  static Color labelColor();
  static Color secondaryLabelColor();
  static Color controlTextColor();
  static Color controlAccentColor();
  static Color clearColor();
  static Color blackColor();
  static Color whiteColor();
  static Color lightGrayColor();
};

}  // namespace kit
