/*
 * Checks that CoverReader::read turns a cover URL into its bytes. File URLs, bare or on localhost
 * and with percent escapes, are read from disk. Data URLs are decoded from base64 or from percent
 * escapes. Anything else yields no value, as does a file or data part that is missing, empty,
 * undecodable or a folder. Each test gets its own temporary folder, made in the constructor and
 * removed in the destructor, and the file rows name files written there.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "host/players/model/CoverReader.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using zentrel::host::CoverReader;

class CoverReaderTest : public ::testing::Test {
 protected:
  CoverReaderTest() {
    // mkdtemp fills in the X's of the pattern in place and returns it, so each test works in a
    // folder of its own; the path copies the name before the local array goes away.
    char pattern[] = "/tmp/zentrel-cover-XXXXXX";
    folder = mkdtemp(pattern);
  }
  // Removes the folder with every file the test wrote, so no test sees another test's files.
  ~CoverReaderTest() override { std::filesystem::remove_all(folder); }

  void write(const std::string& name, const std::string& bytes) {
    // The stream is a temporary, so it is flushed and closed at the end of the statement and the
    // file is complete before any read; binary mode keeps the bytes as given, and an empty string
    // leaves an empty file.
    std::ofstream(folder / name, std::ios::binary) << bytes;
  }

  std::filesystem::path folder;
};

TEST_F(CoverReaderTest, ReadsCoversThatLocalPlayersName) {
  write("cover art.png", "PNGDATA");
  write("empty.png", "");
  static const struct {
    const char* name;
    std::string url;  // "$" stands for the test's folder
    std::optional<Bytes> expected;
  } cases[] = {
      {"file with an escaped space", "file://$/cover%20art.png", Bytes{'P', 'N', 'G', 'D', 'A', 'T', 'A'}},
      {"file on localhost", "file://localhost$/cover%20art.png", Bytes{'P', 'N', 'G', 'D', 'A', 'T', 'A'}},
      {"missing file", "file://$/missing.png", std::nullopt},
      {"empty file", "file://$/empty.png", std::nullopt},
      {"folder", "file://$", std::nullopt},
      {"base64 data", "data:image/png;base64,iVBORw0K", Bytes{0x89, 'P', 'N', 'G', '\r', '\n'}},
      {"base64 data with padding", "data:image/png;base64,QUJD/w==", Bytes{'A', 'B', 'C', 0xff}},
      {"escaped data", "data:image/svg+xml,%3Csvg%3E", Bytes{'<', 's', 'v', 'g', '>'}},
      {"broken base64", "data:image/png;base64,!!!!", std::nullopt},
      {"data without comma", "data:image/png;base64", std::nullopt},
      {"empty data", "data:image/png;base64,", std::nullopt},
      // Remote covers would block the main thread: not fetched.
      {"remote", "https://example.org/cover.png", std::nullopt},
      {"no URL", "cover.png", std::nullopt},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    auto url = row.url;
    if (const auto mark = url.find('$'); mark != std::string::npos) url.replace(mark, 1, folder.string());
    // An absent optional is how read refuses a URL, so missing, empty, broken and unfetched covers
    // all compare equal to std::nullopt.
    EXPECT_EQ(CoverReader::read(url), row.expected);
  }
}

TEST_F(CoverReaderTest, RefusesFilesAboveTheCap) {
  // Two files straddle the cap: one byte over is refused whole rather than cut short, while a file
  // of exactly maximumSize bytes is read in full.
  write("huge.png", std::string(CoverReader::maximumSize + 1, 'x'));
  write("largest.png", std::string(CoverReader::maximumSize, 'x'));
  EXPECT_EQ(CoverReader::read("file://" + (folder / "huge.png").string()), std::nullopt);
  const auto largest = CoverReader::read("file://" + (folder / "largest.png").string());
  ASSERT_TRUE(largest);
  EXPECT_EQ(largest->size(), CoverReader::maximumSize);
}

}  // namespace
