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
    char pattern[] = "/tmp/zentrel-write-XXXXXX";
    folder = mkdtemp(pattern);
  }
  ~WriteDataAtomically() override { fs::remove_all(folder); }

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

TEST_F(WriteDataAtomically, ReplacesTheOldFileWhole) {
  std::ofstream(folder / "cover.jpeg") << "old and longer than the new";
  ASSERT_TRUE(kit::writeDataAtomically(folder / "cover.jpeg", {'n', 'e', 'w'}));
  EXPECT_EQ(contents(folder / "cover.jpeg"), "new");
  EXPECT_EQ(names(), std::vector<std::string>{"cover.jpeg"});
  EXPECT_EQ(fs::status(folder / "cover.jpeg").permissions() & fs::perms::others_read, fs::perms::others_read);
}

TEST_F(WriteDataAtomically, FailureLeavesNothingBehind) {
  EXPECT_FALSE(kit::writeDataAtomically(folder / "missing" / "cover.jpeg", {1}));
  fs::create_directory(folder / "taken");
  EXPECT_FALSE(kit::writeDataAtomically(folder / "taken", {1}));
  EXPECT_EQ(names(), std::vector<std::string>{"taken"});
  EXPECT_TRUE(fs::is_directory(folder / "taken"));
}

}  // namespace
