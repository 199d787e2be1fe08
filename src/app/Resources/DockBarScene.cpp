#include "app/Resources/DockBarScene.h"

#include <memory>

#include "app/Global/Global.h"
#include "app/Resources/BottomBarView.h"
#include "app/Resources/BottomTrackAndControlsScene.h"
#include "app/ViewControllers/BottomViewController.h"
#include "app/ViewControllers/SideViewController.h"
#include "app/Visualizers/ZVVisualizerAmplitude.h"
#include "app/Visualizers/ZVVisualizerEmergency.h"
#include "app/Visualizers/ZVVisualizerFourier.h"
#include "app/Visualizers/ZVVisualizerKITT.h"
#include "app/Visualizers/ZVVisualizerTone.h"
#include "app/Visualizers/ZVVisualizerTrackProgress.h"
#include "kit/appkit/VisualEffectView.h"

namespace zentrel {
namespace {

constexpr kit::AutoresizingMask fillsSuperview{true, true};
constexpr kit::AutoresizingMask followsWidth{true, false};
// The black strip along the screen edge under a bottom bar.
constexpr double marginStripThickness = 1;

// A view that covers its superview at any size: built at size zero, it grows with the bar.
template <class ViewClass>
std::shared_ptr<ViewClass> filling(kit::View& superview, bool hidden = false) {
  auto view = std::make_shared<ViewClass>();
  view->setAutoresizingMask(fillsSuperview);
  view->setHidden(hidden);
  superview.addSubview(view);
  return view;
}

// The tree every placement shares, in a content view of the class `RootView`: the Dock area with
// its tint effects and progress fill below, the visualizers on top of it in their vibrant host.
// The visualizers start hidden until one is chosen; the effects until the tint shows them.
template <class RootView>
std::shared_ptr<RootView> buildBarTree(DockBarViewController& controller) {
  auto root = std::make_shared<RootView>();
  auto dockArea = filling<kit::View>(*root);
  controller.dockAreaView = dockArea;
  controller.visualizerTrackProgress = filling<ZVVisualizerTrackProgress>(*dockArea);
  controller.visualizerEmergency = filling<ZVVisualizerEmergency>(*dockArea, true);
  controller.visualizerKITT = filling<ZVVisualizerKITT>(*dockArea, true);

  auto effectView = filling<kit::VisualEffectView>(*root);
  controller.visualizerVisualEffectView = effectView;
  controller.visualizerAmplitude = filling<ZVVisualizerAmplitude>(*effectView, true);
  controller.visualizerFourier = filling<ZVVisualizerFourier>(*effectView, true);
  controller.visualizerTone = filling<ZVVisualizerTone>(*effectView, true);
  // Like a designed scene, the bar loads at the size its window will have over today's Dock, so
  // what sizes itself from the Dock area at load (the tint's layers) fits it.
  root->setFrameSize(dockBarWindowFrame(std::string(controller.dockEdge())).size);
  return root;
}

}  // namespace

void prepareBottomBarScene(BottomViewController& controller) {
  controller.setViewBuilder([](kit::ViewController& loading) {
    auto& bar = static_cast<BottomViewController&>(loading);
    auto root = buildBarTree<BottomBarView>(bar);
    auto strip = std::make_shared<kit::View>(kit::makeRect(0, 0, 0, marginStripThickness));
    strip->setAutoresizingMask(followsWidth);
    root->addSubview(strip);
    bar.dockMarginFill = strip;
    buildTrackAndControls(bar, *root);
    root->fit();
    return std::shared_ptr<kit::View>(std::move(root));
  });
}

void prepareSideBarScene(SideViewController& controller) {
  controller.setViewBuilder(
      [](kit::ViewController& loading) { return buildBarTree<kit::View>(static_cast<SideViewController&>(loading)); });
}

}  // namespace zentrel
