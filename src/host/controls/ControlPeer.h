#pragma once

#include <QPointer>
#include <QRect>
#include <QWidget>
#include <memory>

#include "kit/appkit/View.h"

namespace zentrel::host {

// The desktop widget of one kit control or tab view, a child of its window's widget. kit's state
// goes to the widget in `update`; what the user does to the widget goes to kit, which then shows
// its state again. The peer owns its widget; the kit view is weak, since kit may drop it at any
// time, even from inside its own action. Main thread only.
class ControlPeer {
 public:
  ControlPeer(kit::View& view, QWidget* widget);
  virtual ~ControlPeer();
  ControlPeer(const ControlPeer&) = delete;
  ControlPeer& operator=(const ControlPeer&) = delete;

  QWidget* widget() const { return peerWidget; }
  // Whether this kind of widget still suits the view (a button may turn into an image button).
  virtual bool suits(const kit::View&) const { return true; }
  // Whether this is the peer of that very view, not of one gone before at the same address.
  bool isPeerOf(const kit::View& view) const { return kitView.lock().get() == &view; }
  // Whether the user acts on the widget with the pointer; a label only shows.
  virtual bool takesPointer() const { return true; }
  // The part of the view's frame that the widget covers.
  virtual QRect area(const QRect& frame) const { return frame; }

  void update();
  // Where the view lies in the window's widget, whether it shows, how opaque it is, and whether
  // its window takes the keyboard focus at all.
  void place(const QRect& rect, bool shown, double opacity, bool focusable);

 protected:
  // The kind's own part of `update`.
  virtual void show(kit::View& view) = 0;
  // What the user did, handed to kit while the view still exists; the widget then shows kit's state.
  template <class Handler>
  void fromUser(Handler handle) {
    const auto view = kitView.lock();
    if (!view) return;
    handle(*view);
    update();
  }
  // True while `update` writes to the widget, whose signals then do not come from the user.
  bool isUpdating() const { return updating; }

 private:
  Qt::FocusPolicy focusPolicyFor(bool focusable, double opacity) const;

  std::weak_ptr<kit::View> kitView;
  QPointer<QWidget> peerWidget;
  // The widget kind's own policy, before the window and the opacity restrict it.
  const Qt::FocusPolicy ownFocusPolicy;
  double shownOpacity = 1.0;
  bool updating = false;
};

}  // namespace zentrel::host
