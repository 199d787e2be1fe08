/*
 * Builds the popover's web-search URLs. The query is tidied, then percent-encoded and appended to
 * a prefix made of https, a host from the build settings and that site's search path.
 */
#include "app/ViewControllers/WebSearch.h"

#include <algorithm>

#include "app/BuildSettings.h"
#include "kit/net/URLQueryEncoding.h"

namespace zentrel {

std::string webSearchURL(const std::string& prefix, std::string query, bool dropQuestionMarks) {
  // Worked example: "a  b & c?" loses its "&" to give "a  b  c?", the pairs of spaces collapse to
  // "a b c?", and with dropQuestionMarks it ends as "a b c" before encoding.
  std::erase(query, '&');
  std::string single;
  single.reserve(query.size());
  for (std::size_t index = 0; index < query.size(); ++index) {
    single += query[index];
    // Skips the second space of a pair; the scan goes on after the pair, so three spaces leave two.
    if (query[index] == ' ' && index + 1 < query.size() && query[index + 1] == ' ') ++index;
  }
  if (dropQuestionMarks) std::erase(single, '?');
  return prefix + kit::addingPercentEncodingForURLQuery(single);
}

std::string webSearchPrefix() { return std::string("https://") + buildsettings::webSearchHost + "/?q="; }
std::string videoSearchPrefix() { return std::string("https://") + buildsettings::videoSearchHost + "/results?search_query="; }
std::string lyricsSearchPrefix() { return std::string("https://") + buildsettings::lyricsSearchHost + "/search?q="; }
std::string chordsSearchPrefix() {
  return std::string("https://") + buildsettings::chordsSearchHost + "/search.php?search_type=title&value=";
}
// Not a URL itself; it becomes the query of a web search.
std::string eventsSearchQuery(const std::string& artist) { return std::string(buildsettings::eventsSiteDomain) + "+" + artist; }

}  // namespace zentrel
