/*
 * Decodes JSON only after two cheap checks, the byte count and a scan of the nesting depth, so
 * oversized or deeply nested input is refused before nlohmann builds a document. The other helpers
 * each check one value's type and throw JSONDecodingError on a mismatch. A decoder can therefore
 * read its fields in turn and let one exception abort the whole decode.
 */
#include "kit/foundation/JSONDecoding.h"

namespace kit {
namespace {

// The deepest nesting of arrays and objects, counted outside strings, before anything is built.
std::size_t nestingDepth(std::span<const std::uint8_t> bytes) {
  std::size_t depth = 0;
  std::size_t deepest = 0;
  // Brackets inside strings must not count, so the scan tracks whether it is in a string and
  // whether the previous byte was a backslash, which keeps an escaped quote from ending the
  // string.
  bool inString = false;
  bool escaped = false;
  // Example: {"a":[1,"]"]} reaches depth 2, and the bracket inside the string is skipped.
  for (const auto byte : bytes) {
    if (inString) {
      if (escaped)
        escaped = false;
      else if (byte == '\\')
        escaped = true;
      else if (byte == '"')
        inString = false;
    } else if (byte == '"') {
      inString = true;
    } else if (byte == '[' || byte == '{') {
      deepest = std::max(deepest, ++depth);
    } else if ((byte == ']' || byte == '}') && depth > 0) {
      --depth;
    }
  }
  return deepest;
}

}  // namespace

std::optional<nlohmann::json> JSONDecoding::parse(std::span<const std::uint8_t> bytes) {
  if (bytes.size() > maximumBytes || nestingDepth(bytes) > maximumDepth) return std::nullopt;
  // With exceptions turned off, nlohmann returns a discarded value for bad input instead of
  // throwing.
  auto document = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
  if (document.is_discarded()) return std::nullopt;
  return document;
}

const nlohmann::json& JSONDecoding::object(const nlohmann::json& value) {
  if (!value.is_object()) throw JSONDecodingError("expected an object");
  return value;
}

const nlohmann::json* JSONDecoding::optionalValue(const nlohmann::json& object, const char* key) {
  const auto found = object.find(key);
  // A JSON null counts as absent, so optionalString answers none for it and requiredString reports
  // the key as missing.
  if (found == object.end() || found->is_null()) return nullptr;
  return &*found;
}

std::optional<std::string> JSONDecoding::optionalString(const nlohmann::json& object, const char* key) {
  const auto* value = optionalValue(object, key);
  if (!value) return std::nullopt;
  if (!value->is_string()) throw JSONDecodingError(std::string("expected a string under ") + key);
  return value->get<std::string>();
}

std::string JSONDecoding::requiredString(const nlohmann::json& object, const char* key) {
  auto value = optionalString(object, key);
  if (!value) throw JSONDecodingError(std::string("missing ") + key);
  return std::move(*value);
}

const nlohmann::json& JSONDecoding::array(const nlohmann::json& value) {
  if (!value.is_array()) throw JSONDecodingError("expected an array");
  return value;
}

}  // namespace kit
