#pragma once

#include <memory>

namespace kit {

class View;

// Edges and extents of a view's frame. Leading and trailing are the left and right edges: the
// program lays out left to right only.
enum class LayoutAttribute { Leading, Trailing, Bottom, Top, Width, Height, CenterX, CenterY };

class LayoutConstraint;

// Changes made through a constraint's animator: the constant changes at once and the host shows
// the views moving.
class LayoutConstraintAnimator {
 public:
  explicit LayoutConstraintAnimator(LayoutConstraint& constraint) : constraint(constraint) {}
  void setConstant(double constant);

 private:
  LayoutConstraint& constraint;
};

// `item.attribute` = `toItem.toAttribute` + `constant`, or = `constant` without a second item.
// The view that holds the constraint (their common superview, or the item itself for a width or
// height) resolves it whenever it lays out: when its size or one of its constraints changes.
// The items are weak: a constraint never keeps its views alive.
class LayoutConstraint {
 public:
  LayoutConstraint(std::weak_ptr<View> item, LayoutAttribute attribute, std::weak_ptr<View> toItem,
                   LayoutAttribute toAttribute, double constant);
  // A width or height of its own.
  LayoutConstraint(std::weak_ptr<View> item, LayoutAttribute attribute, double constant);

  std::shared_ptr<View> firstItem() const { return item.lock(); }
  LayoutAttribute firstAttribute() const { return attribute; }
  std::shared_ptr<View> secondItem() const { return toItem.lock(); }
  LayoutAttribute secondAttribute() const { return toAttribute; }
  bool hasSecondItem() const { return relative; }

  double constant() const { return value; }
  void setConstant(double constant);
  LayoutConstraintAnimator animator() { return LayoutConstraintAnimator(*this); }

 private:
  friend class View;
  friend class LayoutConstraintAnimator;
  void changeConstant(double constant, bool animated);

  std::weak_ptr<View> item;
  LayoutAttribute attribute;
  std::weak_ptr<View> toItem;
  LayoutAttribute toAttribute;
  bool relative;
  double value;
  // The view that holds it; set by View::addConstraint.
  std::weak_ptr<View> holder;
};

}  // namespace kit
