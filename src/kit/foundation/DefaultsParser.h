#pragma once

#include <map>
#include <stdexcept>
#include <string>

#include "kit/foundation/DefaultsValue.h"

namespace kit {

using DefaultsDomain = std::map<std::string, DefaultsValue>;

// Dates have no JSON form of their own; they are stored as {"date": seconds since 1970}.
inline constexpr const char* defaultsDateTag = "date";

// Why a text is no settings. The text names the shape of the file, never its content.
class NotSettings : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ParsedDefaults {
  DefaultsDomain domain;
  // The keys whose values the domain cannot hold, each with that value's form ("an array", "null",
  // "a number out of range" …), never the value itself.
  std::map<std::string, std::string> droppedKeys;
};

// Reads the settings' JSON straight into a domain, without building the document first: a value
// the domain cannot hold drops only its key, and nesting deeper than `maximumDepth` stops the
// reading where it is met. Throws NotSettings for text that is no JSON object.
ParsedDefaults parseDefaults(std::string text, int maximumDepth);

}  // namespace kit
