#pragma once

#include <memory>
#include <vector>

namespace kit {

class LayoutConstraint;
class View;

// Resolves the constraints a view holds into frames of its subviews. Each constraint fixes one
// edge, centre or extent of its first item from the holder's bounds, a sibling already placed, or
// its constant alone; constraints are taken in an order that places what they depend on first. An
// axis that its constraints leave open keeps what the frame had (its width, or its origin); an axis
// given more than two values keeps the first two.
class ConstraintLayout {
 public:
  explicit ConstraintLayout(View& holder) : holder(holder) {}
  void apply(const std::vector<std::shared_ptr<LayoutConstraint>>& constraints);

 private:
  View& holder;
};

}  // namespace kit
