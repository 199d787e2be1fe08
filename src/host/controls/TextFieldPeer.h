#pragma once

#include <string>

#include "host/controls/ControlPeer.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace kit {
class TextField;
}

namespace zentrel::host {

// A kit text field as a label, as a line edit while it is editable, or as a read-only text area
// that scrolls while it is scrollable; an attributed value shows as rich text in a label.
class TextFieldPeer final : public ControlPeer {
 public:
  TextFieldPeer(kit::TextField& field, QWidget* parent);

  bool suits(const kit::View& view) const override;
  bool takesPointer() const override { return editable; }

 protected:
  void show(kit::View& view) override;

 private:
  void showScrolling(const kit::TextField& field, Qt::Alignment alignment);

  bool editable;
  bool scrollable;
  QLabel* label = nullptr;
  QLineEdit* lineEdit = nullptr;
  QPlainTextEdit* textArea = nullptr;
  // What the text area was given last: laying out a long text again costs as much as the first time.
  std::string textAreaText;
};

}  // namespace zentrel::host
