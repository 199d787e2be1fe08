/*
 * Tests two helpers that cut UTF-8 text at the edges of user-perceived characters.
 * kit::leadingCharacters keeps the first N characters, and kit::leadingWholeCharactersWithin keeps
 * as many whole characters as fit in a byte budget. Neither may split a cluster such as a flag, a
 * letter with a combining mark, an emoji with a modifier or a joined sequence, and bytes that are
 * not UTF-8 count one character each.
 */
#include <gtest/gtest.h>

#include <string>

#include "kit/foundation/UserPerceivedCharacters.h"

namespace {

// Two regional indicators, each four bytes in UTF-8, so a flag is eight bytes.
const std::string flag = "\U0001F1EB\U0001F1F7";
const std::string accented = "e\u0301";
const std::string thumbWithSkinTone = "\U0001F44D\U0001F3FD";
// Three four-byte code points linked by two three-byte zero-width joiners: 18 bytes that form one
// character.
const std::string family = "\U0001F469\u200D\U0001F469\u200D\U0001F467";

TEST(UserPerceivedCharacters, LeadingCharactersKeepsEachWhole) {
  static const struct {
    const char* name;
    std::string text;
    std::size_t count;
    std::string expected;
  } cases[] = {
      {"ASCII", "abcdef", 3, "abc"},
      {"fewer than asked", "ab", 3, "ab"},
      {"none asked", "ab", 0, ""},
      {"empty", "", 2, ""},
      {"flags", flag + flag + flag, 2, flag + flag},
      // Three regional indicators: a flag and a lone one.
      {"an odd regional indicator", flag + "\U0001F1EB" + "x", 2, flag + "\U0001F1EB"},
      {"combining accent", accented + accented + "x", 1, accented},
      {"skin tone", thumbWithSkinTone + "x", 1, thumbWithSkinTone},
      {"zero-width joiner sequence", family + family, 1, family},
      {"CRLF is one", "\r\nx", 1, "\r\n"},
      {"CJK", "\u97F3\u697D\u306E", 2, "\u97F3\u697D"},
      // A byte that is not UTF-8 is a character of its own and does not join its neighbours.
      {"stray byte", "a\xff\u0301z", 2, "a\xff"},
      {"truncated sequence at the end", "ab\xe2\x82", 3, "ab\xe2"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(kit::leadingCharacters(row.text, row.count), row.expected);
  }
}

// Worked budget: in "x" + family with 17 bytes, x takes 1 byte and the family would bring the
// total to 19, so only "x" is kept. A character larger than the whole budget gives an empty
// result, never a partial cut.
TEST(UserPerceivedCharacters, LeadingWholeCharactersWithinABytesBudget) {
  static const struct {
    const char* name;
    std::string text;
    std::size_t bytes;
    std::string expected;
  } cases[] = {
      {"ASCII", "abcdef", 4, "abcd"},
      {"all fits", "abc", 10, "abc"},
      // Eight bytes a flag: the second flag does not fit whole in 12.
      {"flags", flag + flag, 12, flag},
      {"flags, exactly", flag + flag, 16, flag + flag},
      {"combining accent", "a" + accented, 3, "a"},
      {"zero-width joiner sequence", "x" + family, 17, "x"},
      {"one character larger than the budget", family, 5, ""},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(kit::leadingWholeCharactersWithin(row.text, row.bytes), row.expected);
  }
}

}  // namespace
