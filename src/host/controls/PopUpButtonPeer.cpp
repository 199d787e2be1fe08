/*
 * Mirrors a kit pop-up in a combo box: `show` copies kit's item titles and selection into the box,
 * and the box's `activated` signal hands the user's choice to kit through `fromUser`, after which
 * the box shows kit's state again.
 */
#include "host/controls/PopUpButtonPeer.h"

#include <QComboBox>

#include "kit/appkit/PopUpButton.h"

namespace zentrel::host {

PopUpButtonPeer::PopUpButtonPeer(kit::PopUpButton& popUp, QWidget* parent)
    : ControlPeer(popUp, new QComboBox(parent)), comboBox(static_cast<QComboBox*>(widget())) {
  // `activated` comes from the user only, never from the updates below.
  QObject::connect(comboBox, &QComboBox::activated, [this](int index) {
    fromUser([index](kit::View& view) { static_cast<kit::PopUpButton&>(view).userSelectedItemAtIndex(index); });
  });
}

void PopUpButtonPeer::show(kit::View& view) {
  const auto& popUp = static_cast<const kit::PopUpButton&>(view);
  QStringList titles;
  for (const auto& title : popUp.itemTitles()) titles.append(QString::fromStdString(title));
  QStringList shown;
  for (int index = 0; index < comboBox->count(); ++index) shown.append(comboBox->itemText(index));
  // The items are rebuilt only when the titles differ, so an update that changes only the
  // selection leaves the list as it is.
  if (shown != titles) {
    comboBox->clear();
    comboBox->addItems(titles);
  }
  comboBox->setCurrentIndex(popUp.indexOfSelectedItem());
}

}  // namespace zentrel::host
