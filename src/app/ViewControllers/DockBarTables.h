#pragma once

#include <string>
#include <string_view>
#include <vector>

// The bar controllers' tables of preference keys and notifications, each row naming the
// controller's operations in the order they run.
namespace zentrel {

template <class Controller>
using Operations = std::vector<void (Controller::*)()>;

template <class Controller>
struct PreferenceRow {
  std::vector<std::string_view> keys;
  Operations<Controller> operations;
};

template <class Event, class Controller>
struct EventRow {
  Event event;
  Operations<Controller> operations;
};

template <class Controller>
void runOperations(Controller& controller, const Operations<Controller>& operations) {
  for (const auto operation : operations) (controller.*operation)();
}

// Runs the row of `keyPath`; a key in no row does nothing.
template <class Controller>
void dispatchPreference(Controller& controller, const std::vector<PreferenceRow<Controller>>& table,
                        const std::string& keyPath) {
  for (const auto& row : table) {
    for (const auto key : row.keys) {
      if (key == keyPath) return runOperations(controller, row.operations);
    }
  }
}

template <class Event, class Controller>
void dispatchEvent(Controller& controller, const std::vector<EventRow<Event, Controller>>& table, Event event) {
  for (const auto& row : table)
    if (row.event == event) return runOperations(controller, row.operations);
}

}  // namespace zentrel
