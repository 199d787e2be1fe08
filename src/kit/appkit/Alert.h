#pragma once

#include <functional>
#include <string>

namespace kit {

enum class AlertStyle { Warning, Informational, Critical };

// The answer of a modal session: the first button, the second, and so on.
enum class ModalResponse { AlertFirstButtonReturn = 1000, AlertSecondButtonReturn = 1001 };

class Alert {
 public:
  using Presenter = std::function<ModalResponse(const Alert&)>;

  std::string messageText;
  std::string informativeText;
  AlertStyle alertStyle = AlertStyle::Warning;

  // Blocks until the user answers; with no presenter installed (no display) it answers the
  // default button at once.
  ModalResponse runModal() const;

  // The host installs the dialog; tests install a recorder.
  static void setPresenter(Presenter presenter);
};

}  // namespace kit
