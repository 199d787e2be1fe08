#pragma once

#include <string>

namespace zentrel {

// The heart shows as a text glyph whether the playing track is loved (the Music app) or saved in
// the library (the streaming service).
inline constexpr const char* lovedHeartGlyph = "\u2665";
inline constexpr const char* notLovedHeartGlyph = "\u2661";

// What a click on the heart does, for its tooltip and for assistive technologies: the glyph alone
// names nothing.
std::string heartActionName(const std::string& player, bool loved);

}  // namespace zentrel
