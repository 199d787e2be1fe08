/*
 * Checks keyboard focus among button peers drawn as text links. A link reached by Tab must look
 * different from when focus sat elsewhere, and Tab must skip a link placed at zero opacity but
 * stop at a dimmed or shown one. LinkRow lays out unbordered, titled buttons side by side, each 80
 * by 24, and keeps every kit button next to its peer. It then shows and activates the window and
 * pumps events until the window is exposed. tabFrom focuses one link, sends it a Tab key press and
 * reports where focus ended.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>
#include <memory>
#include <vector>

#include "host/controls/ButtonPeer.h"
#include "kit/appkit/Button.h"

namespace {

using zentrel::host::ButtonPeer;

// A window of text links side by side, as the popover's row of searches, with the window active
// so that the keyboard reaches it.
class LinkRow {
 public:
  explicit LinkRow(int count) {
    window.resize(count * linkWidth, linkHeight);
    for (int index = 0; index < count; ++index) {
      auto link = std::make_shared<kit::Button>();
      link->setBordered(false);
      link->setTitle("Link");
      // An unbordered button with a title must come out in the Link look, or the row would not be
      // testing links.
      EXPECT_EQ(ButtonPeer::lookOf(*link), ButtonPeer::Look::Link);
      auto peer = std::make_unique<ButtonPeer>(*link, &window);
      peer->update();
      // The kit buttons stay in links for as long as the row lives, next to the peers built from
      // them.
      links.push_back(std::move(link));
      peers.push_back(std::move(peer));
      place(index, 1.0);
    }
    window.show();
    window.activateWindow();
    for (int turn = 0; turn < 1000 && !(window.windowHandle() && window.windowHandle()->isExposed()); ++turn)
      QCoreApplication::processEvents();
    QCoreApplication::processEvents();
  }

  void place(int index, double opacity) {
    peers[index]->place(QRect(index * linkWidth, 0, linkWidth, linkHeight), true, opacity, true);
  }
  QWidget* widget(int index) const { return peers[index]->widget(); }

  // Where Tab from the link at `index` goes.
  QWidget* tabFrom(int index) {
    widget(index)->setFocus(Qt::TabFocusReason);
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(widget(index), &tab);
    QCoreApplication::processEvents();
    return QApplication::focusWidget();
  }

  QImage picture() { return window.grab().toImage(); }

  QWidget window;

 private:
  static constexpr int linkWidth = 80;
  static constexpr int linkHeight = 24;
  std::vector<std::shared_ptr<kit::Button>> links;
  std::vector<std::unique_ptr<ButtonPeer>> peers;
};

TEST(KeyboardFocus, ATextLinkReachedByTabShowsTheFocus) {
  LinkRow row(2);
  // The row is pictured with focus on the second link first, for comparison with the first link
  // after Tab wraps round to it.
  row.widget(1)->setFocus(Qt::TabFocusReason);
  QCoreApplication::processEvents();
  const QImage focusOnSecond = row.picture();

  ASSERT_EQ(row.tabFrom(1), row.widget(0)) << "Tab goes round to the first link";
  // Qt sets WA_KeyboardFocusChange on the window when focus moves by keyboard, so this confirms
  // that the Tab counted as keyboard navigation.
  ASSERT_TRUE(row.window.testAttribute(Qt::WA_KeyboardFocusChange));
  const QRect first = row.widget(0)->geometry();
  EXPECT_NE(row.picture().copy(first), focusOnSecond.copy(first))
      << "the link that Tab reached looks as before";
}

TEST(KeyboardFocus, TabPassesOverAFullyClearControl) {
  const struct {
    const char* name;
    double opacity;
    bool stops;
  } cases[] = {
      {"shown", 1.0, true},
      {"dimmed", 0.5, true},
      // Nothing of it could show the focus, as the popover's seek slider over its bar.
      {"fully clear", 0.0, false},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    LinkRow links(3);
    links.place(1, row.opacity);
    EXPECT_EQ(links.tabFrom(0), links.widget(row.stops ? 1 : 2));
  }
  // A link placed clear and then opaque again must once more be a Tab stop.
  LinkRow cleared(3);
  cleared.place(1, 0.0);
  cleared.place(1, 1.0);
  EXPECT_EQ(cleared.tabFrom(0), cleared.widget(1)) << "shown again, it is a Tab stop again";
}

}  // namespace
