#pragma once

#include "host/controls/ControlPeer.h"

class QLabel;
class QLineEdit;

namespace kit {
class TextField;
}

namespace zentrel::host {

// A kit text field as a label, or as a line edit while it is editable; an attributed value shows
// as rich text.
class TextFieldPeer final : public ControlPeer {
 public:
  TextFieldPeer(kit::TextField& field, QWidget* parent);

  bool suits(const kit::View& view) const override;
  bool takesPointer() const override { return editable; }

 protected:
  void show(kit::View& view) override;

 private:
  bool editable;
  QLabel* label = nullptr;
  QLineEdit* lineEdit = nullptr;
};

}  // namespace zentrel::host
