#pragma once

#include <mutex>
#include <utility>

namespace kit {

// A value that one thread may replace while others read it: every read sees a whole value, never
// one half-written.
template <class T>
class Synchronized {
 public:
  Synchronized() = default;
  explicit Synchronized(T initial) : value(std::move(initial)) {}

  T load() const {
    std::lock_guard lock(mutex);
    return value;
  }

  void store(T newValue) {
    std::lock_guard lock(mutex);
    value = std::move(newValue);
  }

 private:
  mutable std::mutex mutex;
  T value{};
};

}  // namespace kit
