/*
 * Tests `CommandLine::parse`, which sorts a start's arguments into Run, Help, Version or Unknown
 * and names the argument it did not accept, and tests that `helpText` mentions every option
 * `parse` accepts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/desktop/model/CommandLine.h"

namespace {

using zentrel::host::CommandLine;
using Request = CommandLine::Request;

// The first of --help and --version decides the request. An unrecognised argument placed before
// --help still makes it Unknown. A value after '=', a single dash, or "://" behind a leading dash
// all fail to match.
TEST(CommandLine, SortsEachStartByWhatItAsksFor) {
  static const struct {
    const char* name;
    std::vector<std::string> arguments;
    Request request;
    const char* unknown;
  } cases[] = {
      {"a plain start runs", {}, Request::Run, ""},
      {"a desktop action runs", {"--settings"}, Request::Run, ""},
      {"the sign-in answer runs", {"zentrel-callback://auth?code=x"}, Request::Run, ""},
      {"help", {"--help"}, Request::Help, ""},
      {"help, short", {"-h"}, Request::Help, ""},
      {"the version", {"--version"}, Request::Version, ""},
      {"help wins over a later action", {"--help", "--about"}, Request::Help, ""},
      {"the first of help and version counts", {"--version", "--help"}, Request::Version, ""},
      {"an unknown option is named", {"--settings", "--bogus", "--help"}, Request::Unknown, "--bogus"},
      {"an option with a value is no option of ours", {"--settings=1"}, Request::Unknown, "--settings=1"},
      {"a single dash is not the long option", {"-settings"}, Request::Unknown, "-settings"},
      {"a word that is no URL", {"music"}, Request::Unknown, "music"},
      {"an option made to look like a URL", {"--x://y"}, Request::Unknown, "--x://y"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    const CommandLine parsed = CommandLine::parse(row.arguments);
    EXPECT_EQ(parsed.request, row.request);
    EXPECT_EQ(parsed.unknown, row.unknown);
  }
}

TEST(CommandLine, HelpListsEveryOptionThatIsAccepted) {
  // `rfind` from position 0 checks that the text starts with the usage line.
  const std::string help = CommandLine::helpText("zentrel");
  EXPECT_EQ(help.rfind("Usage: zentrel ", 0), 0u);
  for (const char* option : {"--settings", "--about", "--help", "-h", "--version", "URL"}) {
    SCOPED_TRACE(option);
    EXPECT_NE(help.find(option), std::string::npos);
    // Only dashed entries are parsed: "URL" is a placeholder in the help text, not an argument.
    if (option[0] == '-') {
      EXPECT_NE(CommandLine::parse({option}).request, Request::Unknown);
    }
  }
  // The help text ends with a newline, so whatever is printed after it starts on a line of its
  // own.
  EXPECT_EQ(help.back(), '\n');
}

}  // namespace
