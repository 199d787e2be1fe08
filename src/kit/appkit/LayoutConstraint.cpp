/*
 * Holds a constraint's items, attributes and constant. A change to the constant made directly or
 * through the animator tells the holding view to lay out, animated only when it comes from the
 * animator.
 */
#include "kit/appkit/LayoutConstraint.h"

#include "kit/appkit/View.h"

namespace kit {

void LayoutConstraintAnimator::setConstant(double constant) { constraint.changeConstant(constant, true); }

LayoutConstraint::LayoutConstraint(std::weak_ptr<View> item, LayoutAttribute attribute, std::weak_ptr<View> toItem,
                                   LayoutAttribute toAttribute, double constant)
    : item(std::move(item)),
      attribute(attribute),
      toItem(std::move(toItem)),
      toAttribute(toAttribute),
      relative(true),
      value(constant) {}

// A single-item constraint leaves `toItem` empty and repeats its own attribute as the second one.
LayoutConstraint::LayoutConstraint(std::weak_ptr<View> item, LayoutAttribute attribute, double constant)
    : item(std::move(item)), attribute(attribute), toAttribute(attribute), relative(false), value(constant) {}

void LayoutConstraint::setConstant(double constant) { changeConstant(constant, false); }

void LayoutConstraint::changeConstant(double constant, bool animated) {
  // An unchanged constant causes no layout pass.
  if (value == constant) return;
  value = constant;
  // Before `View::addConstraint` sets `holder`, the new constant is only stored.
  if (const auto view = holder.lock()) view->layoutChanged(animated);
}

}  // namespace kit
