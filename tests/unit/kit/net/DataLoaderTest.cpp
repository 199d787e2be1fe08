#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/net/DataLoader.h"
#include "support/FakeDataLoader.h"

namespace {

TEST(DataLoader, OnlyWebURLsReachTheFetch) {
  static const struct {
    const char* url;
    bool fetched;
  } cases[] = {
      {"https://covers.example/a", true},
      {"http://covers.example/a", true},
      {"HTTPS://covers.example/a", true},  // schemes are case-insensitive
      {"file:///etc/passwd", false},
      {"ftp://covers.example/a", false},
      {"data:image/jpeg;base64,AAAA", false},
      {"covers.example/a", false},
      {"/home/user/cover.jpg", false},
      {"", false},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.url);
    testsupport::FakeDataLoader web;
    web.pages[row.url] = {1, 2, 3};
    const auto bytes = kit::DataLoader::dataWithContentsOfURL(row.url);
    EXPECT_EQ(!web.requested.empty(), row.fetched);
    EXPECT_EQ(bytes.has_value(), row.fetched);
  }
}

// The real fetch refuses what is no web address before any connection is tried.
TEST(DataLoader, RealFetchRefusesLocalFiles) {
  kit::DataLoader::setFetch(nullptr);
  EXPECT_FALSE(kit::DataLoader::dataWithContentsOfURL("file:///etc/hostname").has_value());
}

}  // namespace
