#pragma once

#include <string>

#include "support/Text.h"

namespace testsupport {

// The prologue of a "billion laughs" document: nine levels of entities, each ten of the one
// below, so that "&lol9;" would expand to a billion "lol"s in a parser that expands entities.
std::string laughingDoctype(const std::string& rootName);

}  // namespace testsupport
