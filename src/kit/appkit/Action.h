#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <utility>

namespace kit {

class Control;

// What a control does when the user uses it, given the sending control. Copies of one action are
// the same action: controls that share it are connected to the same handler, which is what makes
// radio buttons of one superview a group. Actions made separately are different, even from equal
// code.
class Action {
 public:
  Action() = default;
  template <class Handler>
    requires(!std::same_as<std::decay_t<Handler>, Action> && std::invocable<Handler&, Control&>)
  Action(Handler handler)  // NOLINT(google-explicit-constructor): call sites pass lambdas
      : handler(std::make_shared<const std::function<void(Control&)>>(std::move(handler))) {}

  explicit operator bool() const { return handler != nullptr; }
  void operator()(Control& sender) const {
    if (handler) (*handler)(sender);
  }

  friend bool operator==(const Action& first, const Action& second) { return first.handler == second.handler; }

 private:
  std::shared_ptr<const std::function<void(Control&)>> handler;
};

}  // namespace kit
