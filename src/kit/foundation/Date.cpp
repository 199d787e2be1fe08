/*
 * Reads the current moment from the main run loop's clock.
 */
#include "kit/foundation/Date.h"

#include "kit/foundation/RunLoop.h"

namespace kit {

Date Date::now() { return Date(RunLoop::main().clock().now()); }

// Negative for a moment in the past.
TimeInterval Date::timeIntervalSinceNow() const { return secondsSince1970 - now().secondsSince1970; }

}  // namespace kit
