/*
 * Implements a control's press-and-release cycle and the scoped current event that its action
 * sees. userPressed marks the control pressed and may send the action on mouse down. userReleased
 * acts only after a press and only inside the control. It runs activate, stores the bound value,
 * then may send the action on mouse up. mouseDown, mouseUp and performClick all go through these
 * two.
 */
#include "kit/appkit/Control.h"

#include <utility>

#include "kit/appkit/Application.h"
#include "kit/appkit/Binding.h"
#include "kit/appkit/Window.h"

namespace kit {

CurrentEventScope::CurrentEventScope(EventType type) : previous(Application::shared().currentEvent()) {
  // The event has no location, a click count of 1 and no scroll delta. The destructor restores the
  // previous event, so scopes nest.
  Application::shared().setCurrentEvent(Event{type, Point{}, 1, 0});
}

CurrentEventScope::~CurrentEventScope() { Application::shared().setCurrentEvent(previous); }

Control::Control(Rect frame) : View(frame) {}

// Out of line: the binding's type is complete here.
Control::~Control() = default;

bool Control::sendAction() {
  if (!controlAction) return false;
  // The action may drop the last other owner of this control.
  const auto keepAlive = weak_from_this().lock();
  // The action is copied before it runs, so it stays alive even if it calls setAction on this
  // control.
  const Action running = controlAction;
  running(*this);
  return true;
}

EventMask Control::sendActionOn(EventMask newMask) { return std::exchange(mask, newMask); }

void Control::setEnabled(bool isEnabled) {
  if (enabled == isEnabled) return;
  enabled = isEnabled;
  // Disabling drops a press in progress, so a later release does not activate the control.
  if (!enabled) pressed = false;
  changed();
}

void Control::setFont(std::optional<Font> font) {
  if (controlFont == font) return;
  controlFont = font;
  changed();
}

void Control::setAlignment(TextAlignment alignment) {
  if (textAlignment == alignment) return;
  textAlignment = alignment;
  changed();
}

void Control::setAccessibilityLabel(std::string accessibilityLabel) {
  if (label == accessibilityLabel) return;
  label = std::move(accessibilityLabel);
  changed();
}

void Control::setBinding(std::unique_ptr<Binding> binding) { keyBinding = std::move(binding); }

void Control::mouseDown(const Event&) { userPressed(); }

void Control::mouseUp(const Event& event) {
  const Point local = convertPointFromWindow(event.locationInWindow);
  // The release counts as inside only when its window location, converted to the control's
  // coordinates, lies within its bounds.
  userReleased(rectContainsPoint(bounds(), local));
}

void Control::userPressed() {
  if (!enabled) return;
  pressed = true;
  const CurrentEventScope scope(EventType::LeftMouseDown);
  if (maskContains(mask, EventMask::LeftMouseDown)) sendAction();
}

void Control::userReleased(bool inside) {
  if (!enabled || !pressed) return;
  pressed = false;
  if (!inside) return;
  // Keeps the control alive until the action returns.
  const auto keepAlive = weak_from_this().lock();
  const CurrentEventScope scope(EventType::LeftMouseUp);
  activate();
  // Runs after activate, so the binding sees the new state, and before the action, so the action
  // reads the updated key.
  storeBoundValue();
  if (maskContains(mask, EventMask::LeftMouseUp)) sendAction();
}

void Control::performClick() {
  // With a mask of both down and up, one performClick sends the action twice.
  userPressed();
  userReleased(true);
}

void Control::changed() {
  if (Window* owner = window()) owner->controlChanged(*this);
}

void Control::storeBoundValue() {
  if (keyBinding) keyBinding->storeValue();
}

}  // namespace kit
