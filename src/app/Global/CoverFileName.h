#pragma once

#include <string>
#include <string_view>

namespace zentrel {

// The album title as the name of one file directly inside the Downloads folder, ending in ".jpeg":
// "/" becomes the look-alike division slash; control characters (C0, DEL, C1) and line or paragraph
// separators become "_"; bytes that are not UTF-8 become U+FFFD. A title with nothing readable left
// (empty, only blanks, dots or what was replaced) is named "Album Cover". At most 255 bytes, cut between
// two user-perceived characters.
std::string coverFileName(std::string_view album);

}  // namespace zentrel
