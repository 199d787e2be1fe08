#pragma once

#include <string>

namespace testsupport {

// `piece` written `count` times, for documents too large or too deep to write out.
std::string repeated(const std::string& piece, int count);

// The prologue of a "billion laughs" document: nine levels of entities, each ten of the one
// below, so that "&lol9;" would expand to a billion "lol"s in a parser that expands entities.
std::string laughingDoctype(const std::string& rootName);

}  // namespace testsupport
