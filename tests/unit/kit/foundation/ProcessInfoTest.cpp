/*
 * Checks how ProcessInfo reads the system version from the VERSION_ID line of an os-release file,
 * which a fake supplies for each row. It also checks how isOperatingSystemAtLeastVersion compares
 * a requested version against that release.
 */
#include <gtest/gtest.h>

#include "kit/foundation/ProcessInfo.h"
#include "support/FakeOSRelease.h"

namespace {

using OSRelease = testsupport::FakeOSRelease;

TEST(ProcessInfo, TheSystemVersionIsTheReleaseOfOSRelease) {
  static const struct {
    const char* name;
    const char* contents;
    bool known;
    std::int64_t major, minor;
  } cases[] = {
      {"quoted", "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nVERSION_ID=\"12\"\n", true, 12, 0},
      {"with minor", "NAME=Ubuntu\nVERSION_ID=\"24.04\"\n", true, 24, 4},
      {"single quotes", "VERSION_ID='39'\n", true, 39, 0},
      {"unquoted", "VERSION_ID=3.19.1\n", true, 3, 19},
      {"rolling: no release", "NAME=\"Arch Linux\"\nBUILD_ID=rolling\n", false, 0, 0},
      {"not a number", "VERSION_ID=\"bookworm\"\n", false, 0, 0},
      {"negative", "VERSION_ID=-1\n", false, 0, 0},
      {"missing file", nullptr, false, 0, 0},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    OSRelease release(row.contents);
    // processInfo() is one shared instance, yet each row expects the contents of its own fake. The
    // version must therefore be read again for each row rather than kept from an earlier one.
    const auto version = kit::ProcessInfo::processInfo().operatingSystemVersion();
    ASSERT_EQ(version.has_value(), row.known);
    if (!version) continue;
    EXPECT_EQ(version->majorVersion, row.major);
    // 24.04 reads as minor version 4; in 3.19.1 the third part is not checked here.
    EXPECT_EQ(version->minorVersion, row.minor);
  }
}

TEST(ProcessInfo, AtLeastComparesPartByPartAndTrustsAnUnknownRelease) {
  auto& info = kit::ProcessInfo::processInfo();
  {
    OSRelease release("VERSION_ID=\"13.6\"\n");
    EXPECT_TRUE(info.isOperatingSystemAtLeastVersion({13, 0, 0}));
    EXPECT_TRUE(info.isOperatingSystemAtLeastVersion({13, 6, 0}));
    EXPECT_FALSE(info.isOperatingSystemAtLeastVersion({13, 6, 1}));
    EXPECT_FALSE(info.isOperatingSystemAtLeastVersion({14, 0, 0}));
    EXPECT_TRUE(info.isOperatingSystemAtLeastVersion({-3, 0, 0}));
  }
  {
    OSRelease release(nullptr);
    // When no release is known, any requested version counts as met, even 999.
    EXPECT_TRUE(info.isOperatingSystemAtLeastVersion({999, 0, 0}));
  }
}

}  // namespace
