#pragma once

#include <cstdint>

namespace kit {

// Names one registration with a notification centre or the user defaults; removal takes it back.
struct ObserverToken {
  std::uint64_t id = 0;
  friend bool operator==(const ObserverToken&, const ObserverToken&) = default;
};

}  // namespace kit
