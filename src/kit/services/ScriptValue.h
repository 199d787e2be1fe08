#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace kit {

// An answer of a script handler: nothing, a text, a number, a boolean, a list or raw data.
class ScriptValue {
 public:
  struct None {
    friend bool operator==(const None&, const None&) = default;
  };
  using Data = std::vector<std::uint8_t>;
  using List = std::vector<ScriptValue>;

  ScriptValue() = default;
  static ScriptValue text(std::string value) { return ScriptValue(std::in_place_type<std::string>, std::move(value)); }
  static ScriptValue number(double value) { return ScriptValue(std::in_place_type<double>, value); }
  static ScriptValue boolean(bool value) { return ScriptValue(std::in_place_type<bool>, value); }
  static ScriptValue list(List items) { return ScriptValue(std::in_place_type<List>, std::move(items)); }
  static ScriptValue data(Data bytes) { return ScriptValue(std::in_place_type<Data>, std::move(bytes)); }

  bool isNone() const { return std::holds_alternative<None>(storage); }
  const std::string* asText() const { return std::get_if<std::string>(&storage); }
  const double* asNumber() const { return std::get_if<double>(&storage); }
  const bool* asBoolean() const { return std::get_if<bool>(&storage); }
  const List* asList() const { return std::get_if<List>(&storage); }
  const Data* asData() const { return std::get_if<Data>(&storage); }

  friend bool operator==(const ScriptValue&, const ScriptValue&) = default;

 private:
  using Storage = std::variant<None, std::string, double, bool, List, Data>;
  // Built in place: a variant moved in from a temporary one makes GCC (12, under AddressSanitizer)
  // warn that each alternative may be read uninitialized.
  template <class T>
  ScriptValue(std::in_place_type_t<T> type, T value) : storage(type, std::move(value)) {}
  Storage storage;
};

}  // namespace kit
