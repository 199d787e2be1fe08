#include <gtest/gtest.h>

#include <string>

#include "app/Global/CoverFileName.h"
#include "support/Text.h"

namespace {

using testsupport::repeated;

TEST(CoverFileName, OneVisibleNameDirectlyInTheFolder) {
  static const struct {
    const char* name;
    std::string album;
    std::string expected;
  } cases[] = {
      {"plain", "Blue", "Blue.jpeg"},
      {"slash", "AC/DC", "AC\u2215DC.jpeg"},
      {"newline and tab", "Side A\nSide B\t", "Side A_Side B_.jpeg"},
      {"carriage return", "a\rb", "a_b.jpeg"},
      {"embedded NUL", std::string("a\0b", 3), "a_b.jpeg"},
      {"DEL", "a\x7f" "b", "a_b.jpeg"},
      {"C1 next line", "a\u0085b", "a_b.jpeg"},
      {"C1 last", "a\u009fb", "a_b.jpeg"},
      {"line separator", "a\u2028b", "a_b.jpeg"},
      {"paragraph separator", "a\u2029b", "a_b.jpeg"},
      {"not ASCII is kept", "Caf\u00e9 \u97f3\u697d \U0001F3B5", "Caf\u00e9 \u97f3\u697d \U0001F3B5.jpeg"},
      {"stray continuation byte", "a\x80z", "a\uFFFDz.jpeg"},
      {"truncated sequence", "a\xe2\x82", "a\uFFFD\uFFFD.jpeg"},
      {"overlong slash", "a\xc0\xafz", "a\uFFFD\uFFFDz.jpeg"},
      {"surrogate", "a\xed\xa0\x80z", "a\uFFFD\uFFFD\uFFFDz.jpeg"},
      {"past U+10FFFF", "a\xf4\x90\x80\x80z", "a\uFFFD\uFFFD\uFFFD\uFFFDz.jpeg"},
      // Nothing readable left: a visible name instead of a hidden ".jpeg".
      {"empty", "", "Album Cover.jpeg"},
      {"only invalid UTF-8", "\xff\xfe\xfd", "Album Cover.jpeg"},
      {"only control characters", "\n\r\t", "Album Cover.jpeg"},
      {"only blanks", " \u00a0\u3000", "Album Cover.jpeg"},
      {"only zero-width characters", "\u200b\ufeff", "Album Cover.jpeg"},
      {"only dots", "..", "Album Cover.jpeg"},
      {"a dot title with a letter", ".hack", ".hack.jpeg"},
      // One letter with more accents than a file name holds cannot be cut without splitting it.
      {"one character longer than a file name", "a" + repeated("\u0301", 200), "Album Cover.jpeg"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(zentrel::coverFileName(row.album), row.expected);
  }
}

// 250 bytes are left for the title beside ".jpeg"; a character that does not fit whole is dropped.
TEST(CoverFileName, ALongTitleIsCutAtACharacterWithinTheLimit) {
  static const struct {
    const char* name;
    std::string album;
    std::string unitKept;
    int countKept;
  } cases[] = {
      {"two-byte characters", repeated("\u00e9", 200), "\u00e9", 125},
      {"slashes grow to three bytes", repeated("/", 200), "\u2215", 83},
      {"invalid bytes grow to three bytes", repeated("\xff", 200) + "a", "\uFFFD", 83},
      {"four-byte characters", repeated("\U0001F3B5", 100), "\U0001F3B5", 62},
      // Three bytes a letter and its accent: 83 fill 249, and the 84th letter would lose its accent.
      {"decomposed accents", repeated("e\u0301", 100), "e\u0301", 83},
      // Eighteen bytes each: 13 fill 234, and two of the next family's members would fit.
      {"joined emoji sequences", repeated("\U0001F469\u200D\U0001F469\u200D\U0001F467", 20),
       "\U0001F469\u200D\U0001F469\u200D\U0001F467", 13},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(zentrel::coverFileName(row.album), repeated(row.unitKept, row.countKept) + ".jpeg");
  }
}

}  // namespace
