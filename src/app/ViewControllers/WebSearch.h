#pragma once

#include <string>

namespace zentrel {

// The URL of a web search for `query` under `prefix`: every "&" removed, each pair of spaces made
// one in a single pass, every "?" removed when `dropQuestionMarks` (the chords search), then
// percent-encoded for a URL query.
std::string webSearchURL(const std::string& prefix, std::string query, bool dropQuestionMarks = false);

// The prefixes of the popover's searches, from the build's hosts.
std::string webSearchPrefix();
std::string videoSearchPrefix();
std::string lyricsSearchPrefix();
std::string chordsSearchPrefix();
// The events search is a web search for the events site's domain, a "+" and the artist.
std::string eventsSearchQuery(const std::string& artist);

}  // namespace zentrel
