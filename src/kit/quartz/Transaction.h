#pragma once

#include "kit/foundation/Clock.h"

namespace kit {

// Groups layer changes on the main thread. Outside any begin/commit pair changes run in an implicit
// transaction with actions enabled and an animation duration of 0.25 s, which ends with the current
// turn of the main run loop. Nested transactions start from their enclosing one's settings.
class Transaction {
 public:
  static void begin();
  static void commit();

  static bool disableActions();
  static void setDisableActions(bool disable);
  static TimeInterval animationDuration();
  static void setAnimationDuration(TimeInterval duration);
};

}  // namespace kit
