/*
 * Builds the now-playing popover's view tree when the controller loads its view. Every element is
 * placed at fixed coordinates worked out downward from the 420-point height, with y growing
 * upward, so the top row sits at 420 − 12 − 24 = 384. Controls are wired through one helper that
 * captures a weak reference to the controller, so the views never keep it alive, and a click after
 * it is gone does nothing. Elements the controller updates later are stored in its outlets. The
 * row of links is sized by linkWidths from the measured widths of their titles.
 */
#include "app/Resources/StatusPopoverScene.h"

#include <memory>
#include <vector>

#include "app/Global/Global.h"
#include "app/ViewControllers/HeartGlyph.h"
#include "app/ViewControllers/StatusPopoverViewController.h"
#include "kit/appkit/Slider.h"
#include "kit/appkit/StringDrawing.h"

namespace zentrel {
namespace {

using Controller = StatusPopoverViewController;
using Operation = void (Controller::*)();

// The popover, 300 × 420, top to bottom: window controls and menu, the cover, the track's texts,
// the progress bar with its counters, the playback controls, the links; the launch message in the
// middle when no player runs.
constexpr double width = 300;
constexpr double height = 420;
constexpr double margin = 12;
constexpr double row = 24;
constexpr double coverSide = 180;

// Builds a control, puts it into `superview` and wires its action to the controller.
template <class ControlClass = kit::Button>
std::shared_ptr<ControlClass> control(kit::View& superview, kit::Rect frame, const std::weak_ptr<Controller>& self,
                                      Operation operation) {
  // ControlClass must be constructible from a frame.
  auto made = std::make_shared<ControlClass>(frame);
  made->setAction([self, operation](kit::Control&) {
    // The lock fails once the controller is destroyed, and the click is then ignored.
    if (const auto controller = self.lock()) ((*controller).*operation)();
  });
  superview.addSubview(made);
  return made;
}

std::shared_ptr<kit::Button> link(kit::View& superview, kit::Rect frame, const char* title,
                                  const std::weak_ptr<Controller>& self, Operation operation) {
  auto button = control(superview, frame, self, operation);
  // Borderless, so the button reads as a text link.
  button->setBordered(false);
  button->setTitle(title);
  return button;
}

// The widths of a row of text links that share `rowWidth`: each its title's width and room on
// both sides, and what the row has left shared out equally; when the titles need more than the
// row, each gets a share in proportion to its title.
std::vector<double> linkWidths(const std::vector<double>& titleWidths, double rowWidth) {
  // With titles of 30 and 40 in a 100-point row, needed is 38 + 48 = 86, so each link gets 7 spare
  // points, giving widths of 45 and 55. With titles of 60 and 60, needed is 136, so each link gets
  // 68 × 100 / 136 = 50. In both cases the widths add up to the row width.
  constexpr double linkPadding = 8;
  double needed = 0;
  for (const double width : titleWidths) needed += width + linkPadding;
  // This is the leftover space per link; a negative value means the titles do not fit.
  const double spare = (rowWidth - needed) / static_cast<double>(titleWidths.size());
  std::vector<double> widths;
  for (const double width : titleWidths)
    widths.push_back(spare >= 0 ? width + linkPadding + spare : (width + linkPadding) * rowWidth / needed);
  return widths;
}

std::shared_ptr<kit::View> group(kit::View& superview, kit::Rect frame) {
  auto view = std::make_shared<kit::View>(frame);
  superview.addSubview(view);
  return view;
}

}  // namespace

void prepareStatusPopoverScene(StatusPopoverViewController& controller) {
  controller.setViewBuilder([](kit::ViewController& loading) {
    auto& popover = static_cast<Controller&>(loading);
    const std::weak_ptr<Controller> self = std::static_pointer_cast<Controller>(popover.shared_from_this());
    auto root = std::make_shared<kit::View>(kit::makeRect(0, 0, width, height));
    const double top = height - margin - row;

    auto windowControls = group(*root, kit::makeRect(margin, top, row, row));
    popover.windowControlsView = windowControls;
    popover.reattachButton = control(*windowControls, kit::makeRect(0, 0, row, row), self, &Controller::reattachButtonClicked);
    // The logo is centred: (300 − 24) / 2 = 138.
    auto logo = control(*root, kit::makeRect((width - row) / 2, top, row, row), self, &Controller::playerLogoButtonClicked);
    logo->setAccessibilityLabel("Show Player");
    popover.playerLogoButton = logo;
    // x = 300 − 12 − 48 − 4 = 236, which leaves a 4-point gap before the menu button at x = 264.
    popover.saveArtworkButton = control(*root, kit::makeRect(width - margin - 2 * row - 4, top, row, row), self,
                                        &Controller::saveArtworkButtonClicked);
    popover.hamburgerMenuItem =
        control(*root, kit::makeRect(width - margin - row, top, row, row), self, &Controller::hamburgerMenuItemClicked);

    // coverY = 384 − 8 − 180 = 196, so the cover spans y 196 to 376 and x 60 to 240.
    const double coverY = top - 8 - coverSide;
    auto artwork = control(*root, kit::makeRect((width - coverSide) / 2, coverY, coverSide, coverSide), self,
                           &Controller::albumArtButtonClicked);
    artwork->setAccessibilityLabel("Album Artwork");
    popover.artworkButton = artwork;
    auto heart = control(*root, kit::makeRect(width - margin - row, coverY, row, row), self, &Controller::heartButtonClicked);
    // The heart starts as not loved, and its accessible name is taken from the player current at
    // build time.
    heart->setTitle(notLovedHeartGlyph);
    heart->setAccessibilityLabel(heartActionName(currentPlayer(), false));
    popover.heartButton = heart;
    const double textWidth = width - 2 * margin;
    // The three text rows sit at y 174, 156 and 138, each below the one before.
    popover.trackTitleButton = link(*root, kit::makeRect(margin, coverY - 22, textWidth, 20), "", self, &Controller::trackTitleButtonClicked);
    popover.trackArtistButton = link(*root, kit::makeRect(margin, coverY - 40, textWidth, 18), "", self, &Controller::trackArtistButtonClicked);
    popover.trackAlbumButton = link(*root, kit::makeRect(margin, coverY - 58, textWidth, 18), "", self, &Controller::trackAlbumButtonClicked);

    // barY = 196 − 78 = 118, and the track is 8 points tall.
    const double barY = coverY - 78;
    auto track = group(*root, kit::makeRect(margin, barY, textWidth, 8));
    popover.progressBar.progressBarView = track;
    // The fill view and the slider both take the track's bounds. The slider is added last, so it
    // lies over the fill.
    popover.progressBar.progressBarProgressView = group(*track, track->bounds());
    popover.progressBar.progressBarInvisibleSlider =
        control<kit::Slider>(*track, track->bounds(), self, &Controller::invisibleSliderSlid);
    auto counters = group(*root, kit::makeRect(margin, barY - 18, textWidth, 16));
    popover.counterView = counters;
    auto elapsed = kit::TextField::labelWithString("", kit::makeRect(0, 0, 60, 16));
    // The duration label sits at x = 276 − 60 = 216, right-aligned against the counters' right
    // edge.
    auto duration = kit::TextField::labelWithString("", kit::makeRect(textWidth - 60, 0, 60, 16));
    duration->setAlignment(kit::TextAlignment::Right);
    counters->addSubview(elapsed);
    counters->addSubview(duration);
    popover.counterElapsed = elapsed;
    popover.counterDuration = duration;

    auto controls = group(*root, kit::makeRect(margin, barY - 52, textWidth, 28));
    popover.playerControlsView = controls;
    // Shuffle and repeat dim through their layers' opacity while off.
    controls->setWantsLayer(true);
    // The 276-point row is split into fifths of 55.2 points, and each 28-point button is centred
    // in its fifth at index × 55.2 + 13.6.
    const double step = textWidth / 5;
    const Operation order[] = {&Controller::shuffleButtonClicked, &Controller::previousTrackButtonClicked,
                               &Controller::playPauseButtonClicked, &Controller::nextTrackButtonClicked,
                               &Controller::repeatButtonClicked};
    std::shared_ptr<kit::Button> buttons[5];
    for (int index = 0; index < 5; ++index)
      buttons[index] = control(*controls, kit::makeRect(index * step + (step - 28) / 2, 0, 28, 28), self, order[index]);
    buttons[0]->setImage(kit::Image::systemSymbol("shuffle", "Shuffle"));
    buttons[1]->setImage(kit::Image::systemSymbol("backward.fill", "Previous"));
    buttons[3]->setImage(kit::Image::systemSymbol("forward.fill", "Next"));
    for (const auto& button : buttons) {
      button->setBordered(false);
      button->setImagePosition(kit::ImagePosition::ImageOnly);
    }
    // Only three of the five buttons are kept as outlets; the previous and next buttons are
    // reached only through their actions.
    popover.shuffleButton = buttons[0];
    popover.playPauseButton = buttons[2];
    popover.repeatButton = buttons[4];

    auto links = group(*root, kit::makeRect(margin, margin, textWidth, 20));
    popover.linksView = links;
    const struct {
      const char* title;
      Operation operation;
    } searches[] = {{"Web", &Controller::searchDuckDuckGo}, {"Video", &Controller::searchYouTube},
                    {"Lyrics", &Controller::searchGenius}, {"Chords", &Controller::searchUltimateGuitar},
                    {"Concerts", &Controller::searchBandsInTown}};
    std::vector<double> titleWidths;
    // Each link's width is measured from its title in the default font.
    for (const auto& search : searches) titleWidths.push_back(kit::sizeOfString(search.title).width);
    const auto widths = linkWidths(titleWidths, textWidth);
    double x = 0;
    // The links are laid out left to right, and because linkWidths shares out exactly the row
    // width, the last one ends at the row's right edge.
    for (std::size_t index = 0; index < widths.size(); ++index) {
      link(*links, kit::makeRect(x, 0, widths[index], 20), searches[index].title, self, searches[index].operation);
      x += widths[index];
    }

    // Below the cover and the track's texts, over the hidden controls and links.
    auto message = group(*root, kit::makeRect(margin, margin, textWidth, barY - margin));
    popover.launchMusicPlayerMessageView = message;
    message->addSubview(kit::TextField::labelWithString("No player is running.", kit::makeRect(0, 86, textWidth, 20)));
    link(*message, kit::makeRect(0, 58, textWidth, 22), "Launch the streaming client", self, &Controller::launchSpotify);
    link(*message, kit::makeRect(0, 32, textWidth, 22), "Launch the music player", self, &Controller::launchAppleMusic);
    auto failure = kit::TextField::labelWithString("", kit::makeRect(0, 6, textWidth, 20));
    // The failure text starts hidden; the controller reaches it through launchFailureTextField.
    failure->setHidden(true);
    message->addSubview(failure);
    popover.launchFailureTextField = failure;
    return root;
  });
}

}  // namespace zentrel
