/*
 * Keeps one peer widget for each kit control of a window's view tree, keyed by the view's address.
 * `follow` walks the tree depth first from the content view, handing each view a placement derived
 * from its superview's, so rect, visibility and opacity build up along the path. Each view either
 * keeps its old peer, if that peer still belongs to that very view and suits it, or gets a new
 * one, and then its peer is placed. Peers the walk does not reach die when the map is replaced.
 * `viewOf` and `widgetOf` map between widgets and views for the radio arrow keys.
 */
#include "host/controls/ControlPeers.h"

#include <QRectF>
#include <QWidget>

#include "host/controls/ButtonPeer.h"
#include "host/controls/ControlPeer.h"
#include "host/controls/PopUpButtonPeer.h"
#include "host/controls/SliderPeer.h"
#include "host/controls/TabViewPeer.h"
#include "host/controls/TextFieldPeer.h"
#include "kit/appkit/Button.h"
#include "kit/appkit/PopUpButton.h"
#include "kit/appkit/Slider.h"
#include "kit/appkit/TabView.h"
#include "kit/appkit/TextField.h"
#include "kit/quartz/Layer.h"

namespace zentrel::host {
namespace {

// The first kind the view casts to decides the peer; any other view gets none, yet its subviews
// are still visited.
std::unique_ptr<ControlPeer> makePeer(kit::View& view, QWidget* parent) {
  if (auto* button = dynamic_cast<kit::Button*>(&view)) return std::make_unique<ButtonPeer>(*button, parent);
  if (auto* popUp = dynamic_cast<kit::PopUpButton*>(&view)) return std::make_unique<PopUpButtonPeer>(*popUp, parent);
  if (auto* field = dynamic_cast<kit::TextField*>(&view)) return std::make_unique<TextFieldPeer>(*field, parent);
  if (auto* slider = dynamic_cast<kit::Slider*>(&view)) return std::make_unique<SliderPeer>(*slider, parent);
  if (auto* tabView = dynamic_cast<kit::TabView*>(&view)) return std::make_unique<TabViewPeer>(*tabView, parent);
  return nullptr;
}

}  // namespace

// Where a view lies in the window's widget (Qt's coordinates, y down), whether its y axis runs
// down too, whether it and all its superviews show, and the product of their opacities.
struct ControlPeers::Placement {
  QRectF rect;
  bool flipped;
  bool shown;
  double opacity;

  // In an unflipped parent, y counts up from the bottom: with the parent's rect from top 0 to
  // bottom 100, a child at y 10 and 20 high gets top 100 - 10 - 20 = 70. Opacities multiply, so
  // 0.5 above and an alpha of 0.5 give 0.25.
  Placement of(const kit::View& child) const {
    const kit::Rect frame = child.frame();
    const double top = flipped ? rect.top() + frame.origin.y
                               : rect.bottom() - frame.origin.y - frame.size.height;
    const auto layer = child.layer();
    return Placement{QRectF(rect.left() + frame.origin.x, top, frame.size.width, frame.size.height), child.isFlipped(),
                     shown && !child.isHidden() && !(layer && layer->isHidden()),
                     opacity * child.alphaValue() * (layer ? layer->opacity() : 1.0)};
  }
};

ControlPeers::ControlPeers(QWidget& windowWidget) : windowWidget(windowWidget) {}

ControlPeers::~ControlPeers() = default;

void ControlPeers::follow(kit::View* content, bool isFocusable) {
  // Stored first, since `visit` passes it to every `place`.
  focusable = isFocusable;
  std::map<kit::View*, std::unique_ptr<ControlPeer>> kept;
  if (content) {
    const kit::Size size = content->frame().size;
    // Unflipped at the origin, so `of` puts the content itself where its own frame says.
    const Placement window{QRectF(0, 0, size.width, size.height), false, true, 1.0};
    visit(*content, window.of(*content), kept);
  }
  // Peers of views that left the tree go now, their widgets a moment later.
  peers = std::move(kept);
}

void ControlPeers::visit(kit::View& view, const Placement& placement,
                         std::map<kit::View*, std::unique_ptr<ControlPeer>>& kept) {
  const auto found = peers.find(&view);
  std::unique_ptr<ControlPeer> peer;
  // An entry that fails these checks stays behind in `peers` and is destroyed with the old map;
  // its view gets a new peer in `kept`.
  if (found != peers.end() && found->second->isPeerOf(view) && found->second->suits(view)) {
    peer = std::move(found->second);
  } else if ((peer = makePeer(view, &windowWidget))) {
    // A new peer shows kit's state once before it is placed; `place` updates again only when the
    // geometry changes.
    peer->update();
    // Only new peers are watched: a kept radio peer is the same widget, which still has the
    // filter.
    if (const auto* button = dynamic_cast<const kit::Button*>(&view);
        button && button->buttonType() == kit::ButtonType::Radio && peer->widget())
      radioKeys.watch(*peer->widget());
  }
  if (peer) {
    peer->place(placement.rect.toRect(), placement.shown, placement.opacity, focusable);
    kept[&view] = std::move(peer);
  }
  // A view without a peer, such as a plain container, still passes its placement on to its
  // subviews.
  for (const auto& subview : view.subviews()) visit(*subview, placement.of(*subview), kept);
}

kit::View* ControlPeers::viewOf(const QObject& widget) const {
  for (const auto& [view, peer] : peers)
    if (peer->widget() == &widget && peer->isPeerOf(*view)) return view;
  return nullptr;
}

QWidget* ControlPeers::widgetOf(const kit::View& view) const {
  // The cast only fits the map's key type; the view is not changed.
  const auto found = peers.find(const_cast<kit::View*>(&view));
  return found != peers.end() && found->second->isPeerOf(view) ? found->second->widget() : nullptr;
}

void ControlPeers::update(kit::View& view) {
  const auto found = peers.find(&view);
  // A peer that no longer suits is left as it is until `follow` replaces it.
  if (found != peers.end() && found->second->isPeerOf(view) && found->second->suits(view)) found->second->update();
}

QRegion ControlPeers::pointerArea() const {
  QRegion area;
  for (const auto& [view, peer] : peers) {
    const QWidget* widget = peer->widget();
    // The peers' widgets are children of the window's widget, so their geometries are already in
    // its coordinates.
    if (widget && peer->takesPointer() && widget->isVisibleTo(&windowWidget)) area += widget->geometry();
  }
  return area;
}

}  // namespace zentrel::host
