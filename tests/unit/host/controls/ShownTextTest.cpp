#include <gtest/gtest.h>

#include <string>

#include "host/controls/model/ShownText.h"
#include "support/Text.h"

namespace {

using zentrel::host::shownText;
using zentrel::host::shownTextLimit;
using testsupport::repeated;

const std::string ellipsis = "\u2026";

// `tail` ending exactly `straddle` bytes past the limit, after ASCII filler: the cut falls inside it.
std::string straddling(const std::string& tail, std::size_t straddle) {
  return std::string(shownTextLimit + straddle - tail.size(), 'a') + tail;
}

TEST(ShownText, ALongTextIsCutBetweenTwoCharactersWithinTheLimit) {
  const std::string filler(shownTextLimit - 1, 'a');
  static const struct {
    const char* name;
    std::string text;
    std::string expected;
  } cases[] = {
      {"a short text stands whole", "Blue Monday", "Blue Monday"},
      {"a text of the limit stands whole", std::string(shownTextLimit, 'a'), std::string(shownTextLimit, 'a')},
      {"one byte more is cut", std::string(shownTextLimit + 1, 'a'), std::string(shownTextLimit, 'a') + ellipsis},
      // Four bytes, a surrogate pair in the widgets' UTF-16: its half would show as a box.
      {"a note across the limit is left out whole", filler + "\U0001F3B5", filler + ellipsis},
      {"a letter keeps its accent", straddling("e\u0301", 1), std::string(shownTextLimit - 2, 'a') + ellipsis},
      {"a flag is not halved", straddling("\U0001F1EB\U0001F1F7", 4), std::string(shownTextLimit - 4, 'a') + ellipsis},
      // A letter under a megabyte of accents is one character, and longer than any line.
      {"a character longer than the limit leaves the ellipsis alone", "a" + repeated("\u0301", 1 << 19), ellipsis},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(shownText(row.text), row.expected);
  }
}

}  // namespace
