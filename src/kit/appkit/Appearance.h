#pragma once

namespace kit {

// The named appearances that windows and views may take instead of the desktop's own.
inline constexpr const char* appearanceNameVibrantDark = "NSAppearanceNameVibrantDark";

}  // namespace kit
