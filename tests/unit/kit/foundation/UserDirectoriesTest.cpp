/*
 * Checks how kit::UserDirectories finds the download folder in the text of a user-dirs file, and
 * how an override replaces the detected folder. The table test parses each text against a fixed
 * home path and compares the result, where std::nullopt means the text names no usable folder. The
 * second test sets an override, reads it back, then clears it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "kit/foundation/UserDirectories.h"

namespace {

TEST(UserDirectories, DownloadDirFromUserDirs) {
  const std::filesystem::path home = "/home/ada";
  // Each row pairs a file text with the path expected from it. The nullopt rows show the accepted
  // forms: only a double-quoted value counts, and it must be absolute or begin with $HOME as a
  // whole word, so $HOMEPAGE fails.
  static const struct {
    const char* name;
    const char* text;
    std::optional<std::filesystem::path> expected;
  } cases[] = {
      {"as xdg-user-dirs writes it",
       "# This file is written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
       "XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n",
       "/home/ada/Downloads"},
      {"translated name", "XDG_DOWNLOAD_DIR=\"$HOME/Téléchargements\"", "/home/ada/Téléchargements"},
      {"absolute", "XDG_DOWNLOAD_DIR=\"/data/incoming\"", "/data/incoming"},
      {"home itself", "XDG_DOWNLOAD_DIR=\"$HOME\"", "/home/ada"},
      {"indented", "   XDG_DOWNLOAD_DIR=\"$HOME/dl\"", "/home/ada/dl"},
      {"escaped quote", "XDG_DOWNLOAD_DIR=\"$HOME/my \\\"stuff\\\"\"", "/home/ada/my \"stuff\""},
      {"the last line wins", "XDG_DOWNLOAD_DIR=\"$HOME/a\"\nXDG_DOWNLOAD_DIR=\"$HOME/b\"", "/home/ada/b"},
      {"a bad line does not undo a good one", "XDG_DOWNLOAD_DIR=\"$HOME/a\"\nXDG_DOWNLOAD_DIR=b", "/home/ada/a"},
      // Nothing but $HOME is expanded, and nothing is run.
      {"other variable", "XDG_DOWNLOAD_DIR=\"$XDG_DATA_HOME/dl\"", std::nullopt},
      {"command", "XDG_DOWNLOAD_DIR=\"$(rm -rf ~)\"", std::nullopt},
      {"longer name starting with HOME", "XDG_DOWNLOAD_DIR=\"$HOMEPAGE/dl\"", std::nullopt},
      {"relative", "XDG_DOWNLOAD_DIR=\"Downloads\"", std::nullopt},
      {"unquoted", "XDG_DOWNLOAD_DIR=$HOME/Downloads", std::nullopt},
      {"unclosed quote", "XDG_DOWNLOAD_DIR=\"$HOME/Downloads", std::nullopt},
      {"commented out", "# XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"", std::nullopt},
      {"another key", "XDG_DOWNLOAD_DIR_OLD=\"$HOME/old\"\nXDG_DOCUMENTS_DIR=\"$HOME/Documents\"", std::nullopt},
      {"empty file", "", std::nullopt},
  };
  for (const auto& row : cases) {
    // All rows share one EXPECT_EQ, so SCOPED_TRACE puts the row's name into any failure message.
    SCOPED_TRACE(row.name);
    EXPECT_EQ(kit::UserDirectories::downloadDirFromUserDirs(row.text, home), row.expected);
  }
}

TEST(UserDirectories, OverrideAndBack) {
  kit::UserDirectories::setDownloadsDirectoryOverride("/tmp/elsewhere");
  EXPECT_EQ(kit::UserDirectories::downloadsDirectory(), std::filesystem::path("/tmp/elsewhere"));
  // Clearing with nullopt brings back the detected folder, so the override does not carry into
  // later tests in the same process. The check only asks that the result differs from the
  // override.
  kit::UserDirectories::setDownloadsDirectoryOverride(std::nullopt);
  EXPECT_NE(kit::UserDirectories::downloadsDirectory(), std::filesystem::path("/tmp/elsewhere"));
}

}  // namespace
