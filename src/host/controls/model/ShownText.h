#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zentrel::host {

// The most of a text, in UTF-8 bytes, that one line in Zentrel's windows or the status area can
// show: no line is wider than a screen of 4096 pixels, no glyph of the desktop's fonts narrower
// than 2, and a character of one byte is the narrowest there is. Players and servers hand over
// texts of any length; shaping one costs in proportion to its length, so nothing longer than this
// reaches the widgets.
inline constexpr std::size_t shownTextLimit = 2048;

// `text` whole when it is within the limit; else its start, cut between two characters (never
// inside a grapheme cluster, so never inside a surrogate pair either) within the limit, and "…".
std::string shownText(std::string_view text);

}  // namespace zentrel::host
