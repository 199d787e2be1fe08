#pragma once

#include "host/controls/ControlPeer.h"

class QComboBox;

namespace kit {
class PopUpButton;
}

namespace zentrel::host {

// A kit pop-up as a combo box: its items, its selection (none shows an empty box) and the user's
// choice.
class PopUpButtonPeer final : public ControlPeer {
 public:
  PopUpButtonPeer(kit::PopUpButton& popUp, QWidget* parent);

 protected:
  void show(kit::View& view) override;

 private:
  QComboBox* comboBox;
};

}  // namespace zentrel::host
