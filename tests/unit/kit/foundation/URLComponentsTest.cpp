/*
 * Checks URLComponents in both directions. fromString splits a URL into scheme, host, port, path
 * and query items. string() writes them back with each query name and value percent-encoded, so a
 * written URL reads back to the same items.
 */
#include <gtest/gtest.h>

#include "kit/foundation/URLComponents.h"

namespace {

using kit::URLQueryItem;
using Items = std::vector<URLQueryItem>;

TEST(URLComponents, ReadsQueryItems) {
  static const struct {
    const char* name;
    const char* url;
    bool parses;
    std::optional<Items> items;
  } cases[] = {
      {"callback", "com.morvane.Zentrel://spotifyCallbackZV?code=AQB-x_9.z&state=abc", true,
       Items{{"code", "AQB-x_9.z"}, {"state", "abc"}}},
      {"item without a value", "app://cb?error&state=s", true, Items{{"error", std::nullopt}, {"state", "s"}}},
      {"item with the empty value", "app://cb?error=&code=1", true, Items{{"error", ""}, {"code", "1"}}},
      {"escapes are decoded, plus is not a space", "app://cb?code=a%26b%3Dc+d", true, Items{{"code", "a&b=c+d"}}},
      {"a repeated name keeps both, in order", "app://cb?state=1&state=2", true, Items{{"state", "1"}, {"state", "2"}}},
      {"no query", "app://cb", true, std::nullopt},
      {"fragment is not query", "app://cb?code=1#state=2", true, Items{{"code", "1"}}},
      {"broken escape", "app://cb?code=%zz", false, std::nullopt},
      {"cut escape", "app://cb?code=%4", false, std::nullopt},
      {"no URL at all", "not a url", false, std::nullopt},
      {"empty", "", false, std::nullopt},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    const auto components = kit::URLComponents::fromString(row.url);
    ASSERT_EQ(components.has_value(), row.parses);
    if (components) {
      // A URL with no query gives nullopt, not an empty list. A name with no = has a nullopt
      // value, while name= has the empty string. A broken or cut escape rejects the whole URL.
      EXPECT_EQ(components->queryItems, row.items);
    }
  }
}

TEST(URLComponents, ReadsSchemeHostPortAndPath) {
  const auto url = kit::URLComponents::fromString("https://127.0.0.1:8443/v1/me");
  ASSERT_TRUE(url);
  EXPECT_EQ(url->scheme, "https");
  EXPECT_EQ(url->host, "127.0.0.1");
  EXPECT_EQ(url->port, 8443);
  EXPECT_EQ(url->path, "/v1/me");
}

TEST(URLComponents, EncodesQueryItemsAsQueryComponents) {
  kit::URLComponents url;
  url.scheme = "https";
  url.host = "accounts.example";
  url.path = "/authorize";
  url.queryItems = Items{{"scope", "a b"}, {"redirect_uri", "x.y://cb"}, {"v", "&=+?#%~-._"}, {"ids", std::nullopt}};
  // Spaces become %20, not +. The reserved & = + ? # % and the : and / inside a value are escaped,
  // while ~ - . _ stay as they are. An item with no value is written as its bare name.
  EXPECT_EQ(url.string(),
            "https://accounts.example/authorize?scope=a%20b&redirect_uri=x.y%3A%2F%2Fcb&v=%26%3D%2B%3F%23%25~-._&ids");
  // What is written reads back the same.
  const auto read = kit::URLComponents::fromString(url.string());
  ASSERT_TRUE(read);
  EXPECT_EQ(read->queryItems, url.queryItems);
}

}  // namespace
