/*
 * Tests how the program registers itself as the desktop's handler for its URL scheme. The static
 * text builders are checked on plain strings: `mimeTypesForScheme`, `desktopEntryText`,
 * `mimeAppsText` and `mimeTypesOf`. `registerScheme` and `keepEntryCurrent` are checked against a
 * fresh directory under /tmp that stands for the user's data and config folders. The desktop entry
 * quotes the executable and lists the scheme's MIME types. The mimeapps list gains a default for
 * each type and keeps every other line, and applying it twice gives the same text. A later
 * `keepEntryCurrent` with a new path keeps the types an earlier `registerScheme` wrote and takes
 * the new path.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/auth/model/URLSchemeHandlerEntry.h"

namespace {

using zentrel::host::URLSchemeHandlerEntry;

// The scheme's two MIME types, the lower-case spelling first; the text-builder tests pass this
// list in and expect its lines in this order.
const std::vector<std::string> types{"x-scheme-handler/com.morvane.zentrel", "x-scheme-handler/com.morvane.Zentrel"};

// An unopened file inserts no characters, so the result is an empty string and the `find` calls on
// it fail as expectations rather than crash.
std::string contentsOf(const std::filesystem::path& file) {
  std::ifstream stream(file);
  std::ostringstream text;
  text << stream.rdbuf();
  return text.str();
}

TEST(URLSchemeHandlerEntry, NamesTheSchemeInBothSpellings) {
  // A mixed-case scheme gives its lower-case spelling and its own, while an all-lower-case one
  // gives a single type with no duplicate.
  EXPECT_EQ(URLSchemeHandlerEntry::mimeTypesForScheme("com.morvane.Zentrel"), types);
  EXPECT_EQ(URLSchemeHandlerEntry::mimeTypesForScheme("lower"),
            std::vector<std::string>{"x-scheme-handler/lower"});
}

// The executable's path reaches the desktop as one quoted argument, whatever it holds.
TEST(URLSchemeHandlerEntry, QuotesTheExecutable) {
  // Each row pairs a path with its expected Exec line. `$`, backticks and `"` get a backslash, and
  // `%` is doubled so a `%u` inside the path is not read as a field code.
  static const struct {
    const char* path;
    const char* exec;
  } cases[] = {
      {"/opt/zentrel/zentrel", R"(Exec="/opt/zentrel/zentrel" %u)"},
      {"/home/a b/zentrel", R"(Exec="/home/a b/zentrel" %u)"},
      {"/x/$HOME/`id`/\"q\"", R"(Exec="/x/\$HOME/\`id\`/\"q\"" %u)"},
      {"/x/back\\slash", R"(Exec="/x/back\\\\slash" %u)"},  // escaped for the quotes, then for the string
      {"/x/100%u", R"(Exec="/x/100%%u" %u)"},               // no field code from the path
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.path);
    const auto entry = URLSchemeHandlerEntry::desktopEntryText(row.path, types);
    ASSERT_TRUE(entry);
    // The "\n" appended to the expected line makes the match reach the end of the line, so nothing
    // may follow `%u`.
    EXPECT_NE(entry->find(std::string(row.exec) + "\n"), std::string::npos) << *entry;
    EXPECT_NE(entry->find("MimeType=x-scheme-handler/com.morvane.zentrel;x-scheme-handler/com.morvane.Zentrel;\n"),
              std::string::npos);
  }
  // A newline cannot be kept inside a one-line key, so no text is made at all and the optional is
  // empty.
  EXPECT_FALSE(URLSchemeHandlerEntry::desktopEntryText("/x/new\nline", types));
}

// An empty `before` stands for no file. The second row shows that the earlier choice is matched
// regardless of case and of spaces around '=', and is replaced. The new defaults go at the top of
// [Default Applications] in the list's order, ahead of the lines already there. The third row
// shows that a missing final newline is added before a new group.
TEST(URLSchemeHandlerEntry, MakesItselfTheDefaultHandlerAndKeepsEverythingElse) {
  static const struct {
    const char* name;
    const char* before;
    const char* after;
  } cases[] = {
      {"no file", "",
       "[Default Applications]\n"
       "x-scheme-handler/com.morvane.zentrel=zentrel.desktop\n"
       "x-scheme-handler/com.morvane.Zentrel=zentrel.desktop\n"},
      {"other groups and handlers stay; an earlier choice for the scheme goes",
       "[Added Associations]\n"
       "text/plain=editor.desktop;\n"
       "[Default Applications]\n"
       "text/html=browser.desktop\n"
       "X-Scheme-Handler/COM.morvane.zentrel = other.desktop\n",
       "[Added Associations]\n"
       "text/plain=editor.desktop;\n"
       "[Default Applications]\n"
       "x-scheme-handler/com.morvane.zentrel=zentrel.desktop\n"
       "x-scheme-handler/com.morvane.Zentrel=zentrel.desktop\n"
       "text/html=browser.desktop\n"},
      {"a file without a final newline", "[Added Associations]\ntext/plain=editor.desktop;",
       "[Added Associations]\n"
       "text/plain=editor.desktop;\n"
       "[Default Applications]\n"
       "x-scheme-handler/com.morvane.zentrel=zentrel.desktop\n"
       "x-scheme-handler/com.morvane.Zentrel=zentrel.desktop\n"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    const auto text = URLSchemeHandlerEntry::mimeAppsText(row.before, types);
    EXPECT_EQ(text, row.after);
    // Done again, nothing changes.
    EXPECT_EQ(URLSchemeHandlerEntry::mimeAppsText(text, types), text);
  }
}

TEST(URLSchemeHandlerEntry, WritesTheEntryAndTheChoiceIntoTheUsersFolders) {
  // mkdtemp overwrites the six X's in place, so the pattern must be a writable array rather than a
  // string literal.
  char pattern[] = "/tmp/zentrel-scheme-XXXXXX";
  const std::filesystem::path home = mkdtemp(pattern);
  // The entry goes under data/applications and the choice under config/mimeapps.list, as the two
  // reads below expect.
  const URLSchemeHandlerEntry entry(home / "data", home / "config", "/opt/zentrel/zentrel");
  ASSERT_TRUE(entry.registerScheme("com.morvane.Zentrel"));
  EXPECT_NE(contentsOf(home / "data/applications/zentrel.desktop").find(R"(Exec="/opt/zentrel/zentrel" %u)"),
            std::string::npos);
  EXPECT_NE(contentsOf(home / "config/mimeapps.list").find("x-scheme-handler/com.morvane.zentrel=zentrel.desktop"),
            std::string::npos);
  // The temporary folder is removed only when every ASSERT before it passes.
  std::filesystem::remove_all(home);
}

// The desktop offers Settings and About beside the program, each starting it with its option.
TEST(URLSchemeHandlerEntry, OffersTheDesktopActions) {
  // A path with a space checks that the action groups' Exec lines are quoted as the main one is.
  const auto entry = URLSchemeHandlerEntry::desktopEntryText("/home/a b/zentrel", types);
  ASSERT_TRUE(entry);
  for (const char* expected : {"Actions=settings;about;\n",
                               "\n[Desktop Action settings]\nName=Settings\nExec=\"/home/a b/zentrel\" --settings\n",
                               "\n[Desktop Action about]\nName=About\nExec=\"/home/a b/zentrel\" --about\n"})
    EXPECT_NE(entry->find(expected), std::string::npos) << expected << " in\n" << *entry;
  // The actions' groups come after the main group, which must stay first.
  EXPECT_EQ(entry->find("[Desktop Entry]\n"), 0u);
}

TEST(URLSchemeHandlerEntry, EachLaunchKeepsTheEntryCurrentWithItsSchemes) {
  char pattern[] = "/tmp/zentrel-scheme-XXXXXX";
  const std::filesystem::path home = mkdtemp(pattern);
  const auto file = home / "data/applications/zentrel.desktop";

  // First launch: an entry for the program without a scheme.
  ASSERT_TRUE(URLSchemeHandlerEntry(home / "data", home / "config", "/opt/old/zentrel").keepEntryCurrent());
  // `keepEntryCurrent` on its own writes no MimeType line, so `mimeTypesOf` reads back an empty
  // list.
  EXPECT_EQ(contentsOf(file).find("MimeType="), std::string::npos);
  EXPECT_TRUE(URLSchemeHandlerEntry::mimeTypesOf(contentsOf(file)).empty());

  // Signed in, then moved: the scheme stays, the path follows.
  ASSERT_TRUE(URLSchemeHandlerEntry(home / "data", home / "config", "/opt/old/zentrel").registerScheme("com.morvane.Zentrel"));
  // A new object with the new path has no types of its own; the types found afterwards come from
  // the file that `registerScheme` wrote.
  ASSERT_TRUE(URLSchemeHandlerEntry(home / "data", home / "config", "/opt/new/zentrel").keepEntryCurrent());
  const std::string entry = contentsOf(file);
  EXPECT_EQ(URLSchemeHandlerEntry::mimeTypesOf(entry), types);
  EXPECT_EQ(entry.find("/opt/old/"), std::string::npos);
  // The action lines are rewritten with the new path too, not just the main Exec line.
  EXPECT_NE(entry.find(R"(Exec="/opt/new/zentrel" --settings)"), std::string::npos);
  std::filesystem::remove_all(home);
}

}  // namespace
