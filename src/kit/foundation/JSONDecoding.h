#pragma once

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>

namespace kit {

// A listed key whose value has another type than its field: the whole record fails.
class JSONDecodingError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Strict decoding of plain records from outside JSON, by the rules of a keyed decoder: a key that
// is missing or null is an absent field, a key that is not listed is ignored, a listed key of
// another type fails the record. Documents are capped in size and nesting before they are parsed.
class JSONDecoding {
 public:
  // Far above any answer that the program reads, far below what would hurt it.
  static constexpr std::size_t maximumBytes = 1024 * 1024;
  static constexpr std::size_t maximumDepth = 64;

  // None when the bytes are no JSON document or exceed the caps.
  static std::optional<nlohmann::json> parse(std::span<const std::uint8_t> bytes);

  // The helpers below throw JSONDecodingError.
  static const nlohmann::json& object(const nlohmann::json& value);
  // The key's value, or null when the key is missing or holds null.
  static const nlohmann::json* optionalValue(const nlohmann::json& object, const char* key);
  static std::optional<std::string> optionalString(const nlohmann::json& object, const char* key);
  static std::string requiredString(const nlohmann::json& object, const char* key);
  static const nlohmann::json& array(const nlohmann::json& value);
};

// `Record::fromJSON(const nlohmann::json&)` reads the record and throws JSONDecodingError when it
// does not fit; this answers none instead, and for bytes that are no JSON.
template <class Record>
std::optional<Record> decodeJSON(std::span<const std::uint8_t> bytes) {
  const auto document = JSONDecoding::parse(bytes);
  if (!document) return std::nullopt;
  try {
    return Record::fromJSON(*document);
  } catch (const JSONDecodingError&) {
    return std::nullopt;
  }
}

}  // namespace kit
