#pragma once

#include <memory>
#include <optional>

#include "kit/appkit/Action.h"
#include "kit/appkit/Event.h"
#include "kit/appkit/Font.h"
#include "kit/appkit/ParagraphStyle.h"
#include "kit/appkit/View.h"

namespace kit {

class Binding;

// A view the user acts on. It sends its action on the kinds of event of its mask (a left mouse up
// unless told otherwise) while it is enabled; a disabled control sends nothing. Each control has a
// desktop widget as its peer in the host, which it tells of every change of what it shows.
// Main thread only.
class Control : public View {
 public:
  explicit Control(Rect frame = {});
  ~Control() override;

  const Action& action() const { return controlAction; }
  void setAction(Action action) { controlAction = std::move(action); }
  // Runs the action with this control as the sender; false when there is none.
  bool sendAction();
  // The previous mask comes back.
  EventMask sendActionOn(EventMask mask);
  EventMask actionMask() const { return mask; }

  bool isEnabled() const { return enabled; }
  void setEnabled(bool isEnabled);

  int tag() const { return controlTag; }
  void setTag(int tag) { controlTag = tag; }

  // Empty: the desktop's font for this kind of control.
  const std::optional<Font>& font() const { return controlFont; }
  void setFont(std::optional<Font> font);
  TextAlignment alignment() const { return textAlignment; }
  void setAlignment(TextAlignment alignment);

  // Read by assistive technologies; empty: the control's title or text.
  const std::string& accessibilityLabel() const { return label; }
  void setAccessibilityLabel(std::string accessibilityLabel);

  // The control keeps its binding to a defaults key for its life (see Binding).
  void setBinding(std::unique_ptr<Binding> binding);
  Binding* binding() const { return keyBinding.get(); }

  // The mouse events of kit's own event dispatch. A press and its release inside the control
  // activate it.
  void mouseDown(const Event& event) override;
  void mouseUp(const Event& event) override;
  void mouseDragged(const Event&) override {}

  // The same press and release by way of the host's widget (mouse or keyboard). The application's
  // current event is a left mouse down, respectively up, while the action runs.
  void userPressed();
  void userReleased(bool inside);
  // A press and a release inside, as if the user clicked the control.
  void performClick();

 protected:
  // What a completed click does before the action is sent: buttons change their state here.
  virtual void activate() {}
  // Tells the host's peer that what the control shows has changed.
  void changed();
  // Writes the control's value to its bound key, if it has one: user changes do this before the
  // action runs.
  void storeBoundValue();

 private:
  Action controlAction;
  EventMask mask = EventMask::LeftMouseUp;
  bool enabled = true;
  bool pressed = false;
  int controlTag = 0;
  std::optional<Font> controlFont;
  TextAlignment textAlignment = TextAlignment::Natural;
  std::string label;
  std::unique_ptr<Binding> keyBinding;
};

// Makes an event of the type the application's current event for as long as it lives.
class CurrentEventScope {
 public:
  explicit CurrentEventScope(EventType type);
  ~CurrentEventScope();
  CurrentEventScope(const CurrentEventScope&) = delete;
  CurrentEventScope& operator=(const CurrentEventScope&) = delete;

 private:
  std::optional<Event> previous;
};

}  // namespace kit
