/*
 * Tests kit::writeDataAtomically, with each test in a fresh temporary folder that the fixture
 * makes with mkdtemp and removes afterwards. The fixture's helpers list the folder's entry names
 * and read a file's bytes. The tests check that a write replaces an existing file whole, with the
 * mode chosen by kit::FileReaders, and leaves no other file behind. They also check that a
 * symbolic link at the destination is replaced, not written through, and that a failed write
 * returns false and leaves the folder as it was.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kit/foundation/WriteDataAtomically.h"

namespace {

namespace fs = std::filesystem;

class WriteDataAtomically : public ::testing::Test {
 protected:
  WriteDataAtomically() {
    // mkdtemp rewrites the six X characters in place, so the pattern must be a writable array, not
    // a string literal.
    char pattern[] = "/tmp/zentrel-write-XXXXXX";
    folder = mkdtemp(pattern);
  }
  ~WriteDataAtomically() override { fs::remove_all(folder); }

  // Listing every name lets a test assert that no temporary file is left beside the destination.
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder)) found.push_back(entry.path().filename().string());
    return found;
  }

  std::string contents(const fs::path& path) const {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }

  fs::path folder;
};

TEST_F(WriteDataAtomically, ReplacesTheOldFileWholeWithTheAskedReaders) {
  static const struct {
    const char* name;
    kit::FileReaders readers;
    fs::perms permissions;
  } cases[] = {
      {"a download", kit::FileReaders::everyone, fs::perms(0644)},
      {"settings", kit::FileReaders::ownerOnly, fs::perms(0600)},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    // The old text is longer than "new", so a leftover tail would show if the file were
    // overwritten in place rather than replaced.
    std::ofstream(folder / "cover.jpeg") << "old and longer than the new";
    ASSERT_TRUE(kit::writeDataAtomically(folder / "cover.jpeg", {'n', 'e', 'w'}, row.readers));
    EXPECT_EQ(contents(folder / "cover.jpeg"), "new");
    EXPECT_EQ(names(), std::vector<std::string>{"cover.jpeg"});
    // The expected mode is fixed for each FileReaders value: 0644 for everyone and 0600 for
    // ownerOnly.
    EXPECT_EQ(fs::status(folder / "cover.jpeg").permissions(), row.permissions);
  }
}

TEST_F(WriteDataAtomically, ADestinationThatIsALinkIsReplacedNotFollowed) {
  std::ofstream(folder / "victim") << "someone else's file";
  fs::create_symlink(folder / "victim", folder / "cover.jpeg");

  ASSERT_TRUE(kit::writeDataAtomically(folder / "cover.jpeg", {'n', 'e', 'w'}, kit::FileReaders::everyone));

  EXPECT_EQ(contents(folder / "victim"), "someone else's file");
  EXPECT_FALSE(fs::is_symlink(folder / "cover.jpeg"));
  EXPECT_EQ(contents(folder / "cover.jpeg"), "new");
}

TEST_F(WriteDataAtomically, FailureLeavesNothingBehind) {
  EXPECT_FALSE(kit::writeDataAtomically(folder / "missing" / "cover.jpeg", {1}, kit::FileReaders::everyone));
  fs::create_directory(folder / "taken");
  // A file cannot replace the directory at this destination, so the write must fail and leave the
  // directory alone, with nothing beside it.
  EXPECT_FALSE(kit::writeDataAtomically(folder / "taken", {1}, kit::FileReaders::everyone));
  EXPECT_EQ(names(), std::vector<std::string>{"taken"});
  EXPECT_TRUE(fs::is_directory(folder / "taken"));
}

}  // namespace
