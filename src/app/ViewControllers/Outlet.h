#pragma once

#include <memory>
#include <stdexcept>

namespace zentrel {

// The object behind an outlet that the storyboard connects; a missing one is a fault of the build.
template <class T>
std::shared_ptr<T> connected(const std::weak_ptr<T>& outlet) {
  auto object = outlet.lock();
  if (!object) throw std::logic_error("an outlet of the storyboard is not connected");
  return object;
}

}  // namespace zentrel
