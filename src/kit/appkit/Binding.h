#pragma once

#include <functional>
#include <memory>
#include <string>

#include "kit/foundation/ObserverToken.h"

namespace kit {

class Button;
class PopUpButton;
class UserDefaults;

// Keeps a control and a defaults key in step both ways: a user change of the control writes the
// key before the control's action runs, and every other write of the key shows in the control at
// once. The control owns its binding; the binding's key observer goes with it. Main thread only.
class Binding {
 public:
  using Transfer = std::function<void()>;

  // Shows the key's current value at once.
  Binding(UserDefaults& defaults, std::string key, Transfer showValue, Transfer storeValue);
  ~Binding();
  Binding(const Binding&) = delete;
  Binding& operator=(const Binding&) = delete;

  const std::string& key() const { return boundKey; }
  // The key's value into the control, and the control's value into the key.
  void showValue() const { (*show)(); }
  void storeValue() const { store(); }

 private:
  UserDefaults& defaults;
  std::weak_ptr<const void> defaultsAlive;
  std::string boundKey;
  // Shared with the key observer, which may still be running when the binding goes.
  std::shared_ptr<const Transfer> show;
  Transfer store;
  ObserverToken token;
};

// A check box's state and a Bool key: on is true, off is false (a missing key reads false).
void bindValue(Button& checkBox, UserDefaults& defaults, const std::string& key);
// A radio button and a String key: the button is on while the key holds `value`, and turning it
// on writes `value`.
void bindRadioValue(Button& radio, UserDefaults& defaults, const std::string& key, std::string value);
// A pop-up's selected title and a String key. A value that is no item's title selects nothing and
// is left as it is.
void bindSelectedValue(PopUpButton& popUp, UserDefaults& defaults, const std::string& key);

}  // namespace kit
