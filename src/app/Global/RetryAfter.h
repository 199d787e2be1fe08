#pragma once

#include <optional>
#include <string>

#include "kit/foundation/Clock.h"

namespace zentrel {

// How long a Retry-After header asks the client to wait, counted from `now` (seconds since 1970):
// the header holds either whole seconds or an HTTP date. None when it is neither; a date already
// past waits nothing.
std::optional<kit::TimeInterval> retryAfterSeconds(const std::string& value, kit::TimeInterval now);

}  // namespace zentrel
