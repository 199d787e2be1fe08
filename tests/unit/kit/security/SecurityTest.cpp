/*
 * Tests SHA-256 against fixed digests, Base64 in its standard and URL-safe forms, and
 * SecureRandom's byte draws and bounded integer draws.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "kit/foundation/Base64.h"
#include "kit/security/SHA256.h"
#include "kit/security/SecureRandom.h"

namespace {

// Each byte becomes two lowercase hex digits, high nibble first; for example, 0x3a becomes 3a.
std::string hex(const kit::SHA256::Digest& digest) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string text;
  for (const auto byte : digest) {
    text += digits[byte >> 4];
    text += digits[byte & 0x0F];
  }
  return text;
}

std::vector<std::uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

TEST(SHA256, KnownDigests) {
  EXPECT_EQ(hex(kit::SHA256::hash("")), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(hex(kit::SHA256::hash("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(Base64, VectorsOfTheStandard) {
  static const struct {
    const char* bytes;
    const char* standard;
    const char* url;
  } cases[] = {
      {"", "", ""},
      {"f", "Zg==", "Zg"},
      {"fo", "Zm8=", "Zm8"},
      {"foo", "Zm9v", "Zm9v"},
      {"foobar", "Zm9vYmFy", "Zm9vYmFy"},
      {"\xfb\xff\xbf", "+/+/", "-_-_"},  // the two characters that differ between the alphabets
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.standard);
    // The URL form uses its own two characters and drops the '=' padding.
    EXPECT_EQ(kit::Base64::encode(bytesOf(row.bytes)), row.standard);
    EXPECT_EQ(kit::Base64::encodeURL(bytesOf(row.bytes)), row.url);
  }
}

TEST(SecureRandom, BytesAreFreshEachTime) {
  EXPECT_TRUE(kit::SecureRandom::bytes(0).empty());
  const auto first = kit::SecureRandom::bytes(32);
  EXPECT_EQ(first.size(), 32u);
  // Two 32-byte draws that match count as a failure.
  EXPECT_NE(first, kit::SecureRandom::bytes(32));
}

TEST(SecureRandom, UniformStaysBelowItsBoundAndReachesEveryValue) {
  // A bound of 1 leaves only 0.
  for (int i = 0; i < 100; ++i) EXPECT_EQ(kit::SecureRandom::uniform(1), 0u);
  // 62 values, 20000 draws: each is expected about 320 times; missing one is practically impossible.
  std::vector<int> seen(62);
  for (int i = 0; i < 20000; ++i) {
    const auto value = kit::SecureRandom::uniform(62);
    ASSERT_LT(value, 62u);
    ++seen[value];
  }
  for (int count : seen) EXPECT_GT(count, 200);
  // A bound just above half of the range: a modulo draw would give the low half twice as often.
  const std::uint32_t bound = 0x80000001u;
  int low = 0;
  for (int i = 0; i < 4000; ++i)
    if (kit::SecureRandom::uniform(bound) < bound / 2) ++low;
  EXPECT_NEAR(low, 2000, 200);
}

}  // namespace
