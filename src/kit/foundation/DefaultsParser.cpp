#include "kit/foundation/DefaultsParser.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

namespace kit {
namespace {

using nlohmann::json;

// The parser's code for a number past the range of double, such as 1e400.
constexpr int numberOverflow = 406;
// Each such number costs one more reading; a file full of them is not settings.
constexpr int maximumNumbersOutOfRange = 64;

struct ParseFailure {
  int id;
  std::size_t position;  // just past the offending token
  std::string token;
  std::optional<std::string> key;  // the setting being read, if any
};

// Builds the domain from the parser's events. Depth 1 is inside the settings object, depth 2
// inside one setting's value, where only a date's {"date": seconds} is of use.
class DomainBuilder {
 public:
  DomainBuilder(int maximumDepth, const std::set<std::string>& keysOutOfRange)
      : maximumDepth(maximumDepth), keysOutOfRange(keysOutOfRange) {}

  bool null() { return scalar(std::nullopt, "null"); }
  bool boolean(bool value) { return scalar(value, "boolean"); }
  bool number_integer(json::number_integer_t value) { return scalar(static_cast<double>(value), "number"); }
  bool number_unsigned(json::number_unsigned_t value) { return scalar(static_cast<double>(value), "number"); }
  bool number_float(json::number_float_t value, const json::string_t&) {
    return scalar(std::isfinite(value) ? std::optional<DefaultsValue>(value) : std::nullopt, "number");
  }
  bool string(json::string_t& value) { return scalar(std::move(value), "string"); }
  bool binary(json::binary_t&) { return scalar(std::nullopt, "binary data"); }
  bool start_object(std::size_t) { return open(true); }
  bool start_array(std::size_t) { return open(false); }
  bool end_object() { return close(); }
  bool end_array() { return close(); }

  bool key(json::string_t& name) {
    if (depth == 1) currentKey = name;
    if (depth == 2) {
      ++dateKeys;
      lastInnerKeyIsDate = name == defaultsDateTag;
    }
    return true;
  }

  bool parse_error(std::size_t position, const std::string& token, const json::exception& error) {
    failure = ParseFailure{error.id, position, token, depth >= 1 ? std::optional(currentKey) : std::nullopt};
    return false;
  }

  ParsedDefaults result;
  std::optional<ParseFailure> failure;
  bool notAnObject = false;
  bool tooDeep = false;

 private:
  bool scalar(std::optional<DefaultsValue> value, const char* form) {
    if (depth == 0) {
      notAnObject = true;
      return false;
    }
    if (depth == 1) {
      if (value)
        keep(std::move(*value));
      else
        drop(form);
    } else if (depth == 2) {
      const double* seconds = value ? std::get_if<double>(&*value) : nullptr;
      if (seconds && lastInnerKeyIsDate)
        dateSeconds = *seconds;
      else
        dateShape = false;
    }
    return true;
  }

  bool open(bool isObject) {
    if (depth == 0 && !isObject) {
      notAnObject = true;
      return false;
    }
    if (++depth > maximumDepth) {
      tooDeep = true;
      return false;
    }
    if (depth == 2) {
      valueIsObject = isObject;
      dateShape = isObject;
      dateKeys = 0;
      dateSeconds.reset();
    } else if (depth > 2) {
      dateShape = false;
    }
    return true;
  }

  bool close() {
    if (--depth != 1) return true;
    if (dateShape && dateKeys == 1 && dateSeconds)
      keep(Date(*dateSeconds));
    else
      drop(valueIsObject ? "an object" : "an array");
    return true;
  }

  void keep(DefaultsValue value) {
    result.droppedKeys.erase(currentKey);
    result.domain.insert_or_assign(currentKey, std::move(value));
  }

  void drop(const std::string& form) {
    result.domain.erase(currentKey);
    result.droppedKeys[currentKey] = keysOutOfRange.contains(currentKey) ? "a number out of range" : form;
  }

  const int maximumDepth;
  const std::set<std::string>& keysOutOfRange;
  int depth = 0;
  std::string currentKey;
  bool valueIsObject = false;
  bool dateShape = false;
  int dateKeys = 0;
  bool lastInnerKeyIsDate = false;
  std::optional<double> dateSeconds;
};

// The parser stops at a number past the range of double. Such a number reads as null in the next
// reading, so that it drops only its own key. False when the failure is of another kind.
bool standInForNumberOutOfRange(std::string& text, const ParseFailure& failure) {
  const std::size_t length = failure.token.size();
  if (failure.id != numberOverflow || !failure.key || failure.position < length) return false;
  const std::size_t start = failure.position - length;
  if (text.compare(start, length, failure.token) != 0) return false;
  text.replace(start, length, "null");
  return true;
}

}  // namespace

ParsedDefaults parseDefaults(std::string text, int maximumDepth) {
  std::set<std::string> keysOutOfRange;
  for (int reading = 0; reading <= maximumNumbersOutOfRange; ++reading) {
    DomainBuilder builder(maximumDepth, keysOutOfRange);
    if (json::sax_parse(text, &builder)) return std::move(builder.result);
    if (builder.notAnObject) throw NotSettings("not an object of settings");
    if (builder.tooDeep) throw NotSettings("nested deeper than " + std::to_string(maximumDepth) + " levels");
    if (!builder.failure) throw NotSettings("not valid JSON");
    if (!standInForNumberOutOfRange(text, *builder.failure))
      // The parser's own message quotes the file, which may hold tokens of older versions.
      throw NotSettings("not valid JSON at byte " + std::to_string(builder.failure->position));
    keysOutOfRange.insert(*builder.failure->key);
  }
  throw NotSettings("more than " + std::to_string(maximumNumbersOutOfRange) + " numbers out of range");
}

}  // namespace kit
