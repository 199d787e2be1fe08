/*
 * Builds bindings between controls and defaults keys. The constructor registers a key observer
 * that reruns the show transfer, and shows the key's value once. Each helper hands its control a
 * Binding whose show lambda reads the key into the control and whose store lambda writes the
 * control's value back.
 */
#include "kit/appkit/Binding.h"

#include "kit/appkit/Button.h"
#include "kit/appkit/PopUpButton.h"
#include "kit/foundation/UserDefaults.h"

namespace kit {

Binding::Binding(UserDefaults& defaults, std::string key, Transfer showValue, Transfer storeValue)
    : defaults(defaults),
      defaultsAlive(defaults.lifetime()),
      boundKey(std::move(key)),
      show(std::make_shared<const Transfer>(std::move(showValue))),
      store(std::move(storeValue)) {
  // The observer holds show only weakly, so a notification that arrives after the binding has
  // released show finds nothing to lock and does nothing.
  token = defaults.addObserver(boundKey, [weakShow = std::weak_ptr<const Transfer>(show)](const std::string&) {
    if (const auto showing = weakShow.lock()) (*showing)();
  });
  (*show)();
}

Binding::~Binding() {
  // The defaults are touched only while the weak pointer taken from defaults.lifetime() has not
  // expired.
  if (!defaultsAlive.expired()) defaults.removeObserver(token);
}

// The transfers reach the control through a plain reference: the control owns the binding, so
// it outlives every call.
void bindValue(Button& checkBox, UserDefaults& defaults, const std::string& key) {
  checkBox.setBinding(std::make_unique<Binding>(
      defaults, key,
      [&checkBox, &defaults, key] {
        checkBox.setState(defaults.boolForKey(key) ? ControlStateValue::On : ControlStateValue::Off);
      },
      [&checkBox, &defaults, key] { defaults.setBool(checkBox.state() == ControlStateValue::On, key); }));
}

void bindRadioValue(Button& radio, UserDefaults& defaults, const std::string& key, std::string value) {
  radio.setBinding(std::make_unique<Binding>(
      defaults, key,
      [&radio, &defaults, key, value] {
        radio.setState(defaults.stringForKey(key) == value ? ControlStateValue::On : ControlStateValue::Off);
      },
      [&radio, &defaults, key, value] {
        // Only a button that is on writes. A radio turned off by its group stores nothing, so the
        // key takes the value of the button that was turned on.
        if (radio.state() == ControlStateValue::On) defaults.setString(value, key);
      }));
}

void bindSelectedValue(PopUpButton& popUp, UserDefaults& defaults, const std::string& key) {
  popUp.setBinding(std::make_unique<Binding>(
      defaults, key,
      [&popUp, &defaults, key] {
        const auto title = defaults.stringForKey(key);
        // A missing key, or a title that no item has, selects index -1 and does not write the key.
        if (!title || !popUp.selectItemWithTitle(*title)) popUp.selectItemAtIndex(-1);
      },
      [&popUp, &defaults, key] {
        // With no item selected nothing is stored, and the key keeps its value.
        if (const auto title = popUp.titleOfSelectedItem()) defaults.setString(*title, key);
      }));
}

}  // namespace kit
