#pragma once

namespace zentrel::bottomBarDesign {

// The bottom bar's track view and controls are drawn to these sizes, in points, in a bar over a
// Dock of usual size; a thinner bar draws them smaller.
inline constexpr double barHeight = 72;
inline constexpr double artworkSide = 56;
inline constexpr double heartSide = 24;
inline constexpr double metaLineHeight = 18;
// The smallest of the controls' buttons.
inline constexpr double shuffleRepeatSide = 20;

}  // namespace zentrel::bottomBarDesign
