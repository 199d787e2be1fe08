#include "kit/appkit/ConstraintLayout.h"

#include <algorithm>
#include <map>
#include <optional>

#include "kit/appkit/LayoutConstraint.h"
#include "kit/appkit/View.h"

namespace kit {
namespace {

enum class Part { Min, Max, Center, Size };

struct AttributeOnAxis {
  bool horizontal;
  Part part;
};

AttributeOnAxis onAxis(LayoutAttribute attribute) {
  switch (attribute) {
    case LayoutAttribute::Leading: return {true, Part::Min};
    case LayoutAttribute::Trailing: return {true, Part::Max};
    case LayoutAttribute::CenterX: return {true, Part::Center};
    case LayoutAttribute::Width: return {true, Part::Size};
    case LayoutAttribute::Bottom: return {false, Part::Min};
    case LayoutAttribute::Top: return {false, Part::Max};
    case LayoutAttribute::CenterY: return {false, Part::Center};
    case LayoutAttribute::Height: return {false, Part::Size};
  }
  return {true, Part::Min};
}

// What is known of one axis of a frame: at most two of its parts, from which the rest follow.
class AxisValues {
 public:
  bool isComplete() const { return known == 2; }
  bool has(Part part) const { return values[index(part)].has_value(); }
  void set(Part part, double value) {
    if (isComplete() || has(part)) return;
    values[index(part)] = value;
    ++known;
  }
  std::optional<double> get(Part part) const {
    if (has(part)) return values[index(part)];
    if (!isComplete()) return std::nullopt;
    const double min = origin();
    const double size = extent();
    switch (part) {
      case Part::Min: return min;
      case Part::Max: return min + size;
      case Part::Center: return min + size / 2;
      case Part::Size: return size;
    }
    return std::nullopt;
  }
  // Fills the parts the constraints left open from the frame's origin and extent, keeping the
  // extent where one edge or the centre is known.
  void completeFrom(double frameOrigin, double frameExtent) {
    if (isComplete()) return;
    if (!has(Part::Size)) set(Part::Size, frameExtent);
    set(Part::Min, frameOrigin);
  }
  double origin() const {
    if (has(Part::Min)) return *values[index(Part::Min)];
    const double size = extent();
    if (has(Part::Max)) return *values[index(Part::Max)] - size;
    return *values[index(Part::Center)] - size / 2;
  }
  double extent() const {
    if (has(Part::Size)) return *values[index(Part::Size)];
    const auto min = values[index(Part::Min)];
    const auto max = values[index(Part::Max)];
    const auto center = values[index(Part::Center)];
    if (min && max) return *max - *min;
    if (min) return 2 * (*center - *min);
    return 2 * (*max - *center);
  }

 private:
  static std::size_t index(Part part) { return static_cast<std::size_t>(part); }
  std::optional<double> values[4];
  int known = 0;
};

struct Placement {
  AxisValues horizontal;
  AxisValues vertical;
  AxisValues& axis(bool isHorizontal) { return isHorizontal ? horizontal : vertical; }
};

void completeFromFrame(View& view, AxisValues& values, bool horizontal) {
  const Rect frame = view.frame();
  if (horizontal)
    values.completeFrom(frame.origin.x, frame.size.width);
  else
    values.completeFrom(frame.origin.y, frame.size.height);
}

// Completes the open axes on which no pending constraint would still set a part, or every open
// axis when `all`; true when one was completed.
bool completeSettledAxes(std::map<View*, Placement>& placements, const std::vector<const LayoutConstraint*>& pending,
                         bool all) {
  bool completed = false;
  for (auto& [view, placement] : placements) {
    for (const bool horizontal : {true, false}) {
      AxisValues& values = placement.axis(horizontal);
      if (values.isComplete()) continue;
      const bool waiting = std::any_of(pending.begin(), pending.end(), [&](const LayoutConstraint* constraint) {
        return constraint->firstItem().get() == view && onAxis(constraint->firstAttribute()).horizontal == horizontal;
      });
      if (waiting && !all) continue;
      completeFromFrame(*view, values, horizontal);
      completed = true;
    }
  }
  return completed;
}

// Sets the first item's part from the second, or, when only the first is placed and the second
// is a sibling, the second's part from the first; false while neither side is known.
template <class ValueOf>
bool resolve(const LayoutConstraint& constraint, std::map<View*, Placement>& placements, const ValueOf& valueOf) {
  View* first = constraint.firstItem().get();
  const auto [horizontal, part] = onAxis(constraint.firstAttribute());
  if (!constraint.hasSecondItem()) {
    placements[first].axis(horizontal).set(part, constraint.constant());
    return true;
  }
  View* second = constraint.secondItem().get();
  if (const auto source = valueOf(second, constraint.secondAttribute())) {
    placements[first].axis(horizontal).set(part, *source + constraint.constant());
    return true;
  }
  const auto known = valueOf(first, constraint.firstAttribute());
  const auto target = placements.find(second);
  if (!known || target == placements.end()) return false;
  const auto [secondHorizontal, secondPart] = onAxis(constraint.secondAttribute());
  target->second.axis(secondHorizontal).set(secondPart, *known - constraint.constant());
  return true;
}

}  // namespace

void ConstraintLayout::apply(const std::vector<std::shared_ptr<LayoutConstraint>>& constraints) {
  std::map<View*, Placement> placements;
  Placement bounds;
  bounds.horizontal.completeFrom(0, holder.bounds().size.width);
  bounds.vertical.completeFrom(0, holder.bounds().size.height);

  std::vector<const LayoutConstraint*> pending;
  for (const auto& constraint : constraints) {
    const auto item = constraint->firstItem();
    if (!item || item.get() == &holder) continue;
    if (constraint->hasSecondItem() && !constraint->secondItem()) continue;
    pending.push_back(constraint.get());
    placements.try_emplace(item.get());
    if (const auto second = constraint->secondItem(); second && second.get() != &holder)
      placements.try_emplace(second.get());
  }

  // A value of the holder or of a sibling, once what places it is resolved.
  const auto valueOf = [&](View* view, LayoutAttribute attribute) -> std::optional<double> {
    const auto [horizontal, part] = onAxis(attribute);
    if (view == &holder) return bounds.axis(horizontal).get(part);
    const auto found = placements.find(view);
    if (found == placements.end()) {
      AxisValues values;
      completeFromFrame(*view, values, horizontal);
      return values.get(part);
    }
    return found->second.axis(horizontal).get(part);
  };

  bool progress = true;
  while (progress && !pending.empty()) {
    progress = false;
    for (auto it = pending.begin(); it != pending.end();) {
      if (resolve(**it, placements, valueOf)) {
        it = pending.erase(it);
        progress = true;
      } else {
        ++it;
      }
    }
    if (progress || pending.empty()) continue;
    // What waits on a sibling whose constraints leave an axis open takes that sibling's frame for
    // the open parts; in a cycle, every axis still open does.
    progress = completeSettledAxes(placements, pending, false) || completeSettledAxes(placements, pending, true);
  }

  for (auto& [view, placement] : placements) {
    completeFromFrame(*view, placement.horizontal, true);
    completeFromFrame(*view, placement.vertical, false);
    view->setFrame(makeRect(placement.horizontal.origin(), placement.vertical.origin(), placement.horizontal.extent(),
                            placement.vertical.extent()));
  }
}

}  // namespace kit
