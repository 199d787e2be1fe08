/*
 * Factories that fill Font's fields. The menu-bar font is the system font at regular weight.
 */
#include "kit/appkit/Font.h"

namespace kit {

Font Font::systemFontOfSize(double size, FontWeight weight) { return Font{size, weight, false}; }

Font Font::menuBarFontOfSize(double size) { return systemFontOfSize(size); }

Font Font::monospacedDigitSystemFontOfSize(double size, FontWeight weight) { return Font{size, weight, true}; }

}  // namespace kit
