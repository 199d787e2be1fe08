/*
 * Checks the caps on nesting depth and byte count that JSONDecoding applies when parsing raw
 * bytes. It also checks the field helpers that tell an absent or null field apart from one of the
 * wrong type.
 */
#include <gtest/gtest.h>

#include <string>

#include "kit/foundation/JSONDecoding.h"

namespace {

std::optional<nlohmann::json> parse(const std::string& text) {
  return kit::JSONDecoding::parse({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

TEST(JSONDecoding, ParsesWithinItsCaps) {
  // Exactly maximumDepth nested arrays parse; wrapping them once more goes one level over the cap
  // and fails.
  const std::string deepest = std::string(kit::JSONDecoding::maximumDepth, '[') +
                              std::string(kit::JSONDecoding::maximumDepth, ']');
  EXPECT_TRUE(parse(deepest));
  EXPECT_FALSE(parse("[" + deepest + "]"));
  // Brackets inside strings are text, not nesting.
  EXPECT_TRUE(parse("{\"a\":\"" + std::string(1000, '[') + "\\\"\"}"));
  // The two quotes put this text two bytes over maximumBytes.
  EXPECT_FALSE(parse("\"" + std::string(kit::JSONDecoding::maximumBytes, 'a') + "\""));
  EXPECT_FALSE(parse("{\"a\":"));
  EXPECT_FALSE(parse(""));
}

// Missing and null both give nullopt from optionalString. requiredString rejects null, and a value
// of another type throws rather than reading as absent.
TEST(JSONDecoding, FieldsAreAbsentWhenMissingOrNullAndFailOfAnotherType) {
  const auto object = *parse(R"({"s":"x","n":null,"i":1,"o":{}})");
  EXPECT_EQ(kit::JSONDecoding::optionalString(object, "s"), "x");
  EXPECT_EQ(kit::JSONDecoding::optionalString(object, "n"), std::nullopt);
  EXPECT_EQ(kit::JSONDecoding::optionalString(object, "missing"), std::nullopt);
  EXPECT_THROW(kit::JSONDecoding::optionalString(object, "i"), kit::JSONDecodingError);
  EXPECT_THROW(kit::JSONDecoding::requiredString(object, "n"), kit::JSONDecodingError);
  EXPECT_THROW(kit::JSONDecoding::array(object.at("o")), kit::JSONDecodingError);
  EXPECT_THROW(kit::JSONDecoding::object(object.at("s")), kit::JSONDecodingError);
}

}  // namespace
