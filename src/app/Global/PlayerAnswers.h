#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "kit/services/ScriptValue.h"

// Reading the script's answers. An answer of another form than the one asked for counts as no
// answer, so each reader has an empty result for it.
namespace zentrel {

// The text; empty for anything else.
std::string textAnswer(const kit::ScriptValue& answer);
// A finite number, or a text that is exactly a decimal number ("83.5"); none for anything else.
std::optional<double> numberAnswer(const kit::ScriptValue& answer);
// `numberAnswer` as a 32-bit integer (fraction dropped, clamped to its range), widened.
std::optional<std::int64_t> int32Answer(const kit::ScriptValue& answer);
// Equality with the number 1 as the script's number objects have it: a number 1 and a boolean
// true count, a text never does.
bool isNumberOne(const kit::ScriptValue& answer);

}  // namespace zentrel
