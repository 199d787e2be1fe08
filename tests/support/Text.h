#pragma once

#include <string>

namespace testsupport {

// `piece` written `count` times, for texts too long or too deep to write out.
std::string repeated(const std::string& piece, int count);

}  // namespace testsupport
