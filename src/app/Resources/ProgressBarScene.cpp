#include "app/Resources/ProgressBarScene.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "app/Global/Global.h"
#include "app/ViewControllers/ButtonMouseDownAndUp.h"
#include "app/ViewControllers/ProgressBarViewController.h"
#include "kit/appkit/StringDrawing.h"

namespace zentrel {
namespace {

// The window's content, 39 points high: the control bar on the left, the track to its right with
// the track's texts over its left end.
constexpr double sceneHeight = 39;
constexpr double margin = 6;
constexpr double rowHeight = sceneHeight - 2 * margin;
constexpr double shapeWidth = 26;
constexpr double counterWidth = 96;
constexpr double controlBarWidth = 2 * shapeWidth + counterWidth;
constexpr double trackX = margin + controlBarWidth + margin;
constexpr double textInset = 28;

template <class ViewClass>
std::shared_ptr<ViewClass> placed(kit::View& superview, kit::Rect frame) {
  auto view = std::make_shared<ViewClass>(frame);
  superview.addSubview(view);
  return view;
}

// A button of the control bar covering its host view, which `host` receives. A button that only
// its host's drawn shape shows is named by `accessibilityLabel`; empty: by its title.
std::shared_ptr<ButtonMouseDownAndUp> controlBarButton(kit::View& controlBar, kit::Rect frame,
                                                       std::weak_ptr<kit::View>& host,
                                                       void (ProgressBarViewController::*action)(),
                                                       const std::weak_ptr<ProgressBarViewController>& controller,
                                                       std::string accessibilityLabel = {}) {
  auto hostView = placed<kit::View>(controlBar, frame);
  host = hostView;
  auto button = placed<ButtonMouseDownAndUp>(*hostView, kit::Rect{{0, 0}, frame.size});
  button->setBordered(false);
  button->setAccessibilityLabel(std::move(accessibilityLabel));
  button->setAction([controller, action](kit::Control&) {
    if (const auto self = controller.lock()) ((*self).*action)();
  });
  return button;
}

// One line of the track's texts, in the desktop's font, as tall as that font's line and centred
// in the row.
std::shared_ptr<kit::TextField> trackText(kit::View& details, double x, double width) {
  const double textHeight = std::min(rowHeight, std::ceil(kit::sizeOfString("").height));
  auto text = kit::TextField::labelWithString("", kit::makeRect(x, (rowHeight - textHeight) / 2, width, textHeight));
  details.addSubview(text);
  return text;
}

}  // namespace

void prepareProgressBarScene(ProgressBarViewController& controller) {
  controller.setViewBuilder([](kit::ViewController& loading) {
    auto& bar = static_cast<ProgressBarViewController&>(loading);
    const std::weak_ptr<ProgressBarViewController> self =
        std::static_pointer_cast<ProgressBarViewController>(bar.shared_from_this());
    const double width = static_cast<double>(screenWidth());
    auto root = std::make_shared<kit::View>(kit::makeRect(0, 0, width, sceneHeight));

    auto controlBar = placed<kit::View>(*root, kit::makeRect(margin, margin, controlBarWidth, rowHeight));
    bar.controlBarView = controlBar;
    bar.controlBarPreviousButton =
        controlBarButton(*controlBar, kit::makeRect(0, 0, shapeWidth, rowHeight), bar.controlBarPreviousButtonView,
                         &ProgressBarViewController::controlBarPreviousButtonClicked, self, "Previous");
    bar.controlBarCounterButton =
        controlBarButton(*controlBar, kit::makeRect(shapeWidth, 0, counterWidth, rowHeight), bar.controlBarCounterButtonView,
                         &ProgressBarViewController::controlBarCounterButtonClicked, self);
    bar.controlBarNextButton = controlBarButton(*controlBar, kit::makeRect(shapeWidth + counterWidth, 0, shapeWidth, rowHeight),
                                                bar.controlBarNextButtonView,
                                                &ProgressBarViewController::controlBarNextButtonClicked, self, "Next");

    const kit::Rect trackFrame = kit::makeRect(trackX, margin, width - trackX - margin, rowHeight);
    auto track = placed<kit::View>(*root, trackFrame);
    track->setAutoresizingMask({true, false});
    bar.progressBar.progressBarView = track;
    auto progress = placed<kit::View>(*track, kit::Rect{{0, 0}, trackFrame.size});
    progress->setAutoresizingMask({true, true});
    bar.progressBar.progressBarProgressView = progress;

    // The title, the artist and the album share the track's width in thirds.
    auto details = placed<kit::View>(*track, kit::Rect{{0, 0}, trackFrame.size});
    details->setAutoresizingMask({true, false});
    bar.progressBarTrackDetailsView = details;
    const double third = (trackFrame.size.width - textInset) / 3;
    bar.progressBarTrackTitle = trackText(*details, textInset, third);
    bar.progressBarTrackArtist = trackText(*details, textInset + third, third);
    bar.progressBarTrackAlbum = trackText(*details, textInset + 2 * third, third);

    // The slider lies over everything on the track, so that a press anywhere on it seeks.
    auto slider = placed<kit::Slider>(*track, kit::Rect{{0, 0}, trackFrame.size});
    slider->setAutoresizingMask({true, true});
    slider->setAction([self](kit::Control&) {
      if (const auto controller = self.lock()) controller->progressBarInvisibleSliderSlid();
    });
    bar.progressBar.progressBarInvisibleSlider = slider;
    return root;
  });
}

}  // namespace zentrel
