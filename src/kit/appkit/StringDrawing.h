#pragma once

#include <functional>
#include <optional>
#include <string>

#include "kit/appkit/Font.h"
#include "kit/foundation/Geometry.h"

namespace kit {

// The size of `text` drawn on one line in `font` (none: the desktop's font of controls), in
// points: its width, and the height of the line. Scenes lay out texts that must fit by it.
Size sizeOfString(const std::string& text, const std::optional<Font>& font = std::nullopt);

// The host installs the desktop's measure once in main(); none restores the estimate that tests
// see: 0.6 of the font's size for each character and 1.25 of it for the line, the desktop's font
// taken as 13 points. Main thread only.
using StringMeasure = std::function<Size(const std::string& text, const std::optional<Font>& font)>;
void setStringMeasure(StringMeasure measure);

}  // namespace kit
