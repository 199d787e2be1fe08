/*
 * Builds, in code, the track view and playback controls of the bottom bar twice over, once facing
 * each way. `SetBuilder` carries the controller, the bar's root view and a `Side`.
 * `buildTrackView` must run before `buildControls`, which pins the controls beside the track view
 * it returns. Every constraint goes through `pin` or `size`, and those whose constants follow the
 * bar's height are handed to `BottomBarView`, which rescales them in `fit`. The views and
 * constraints built come back in `TrackSet` and `ControlsSet`, and `buildTrackAndControls` copies
 * them into the controller's outlets.
 */
#include "app/Resources/BottomTrackAndControlsScene.h"

#include <array>
#include <memory>

#include "app/Global/Global.h"
#include "app/Resources/BottomBarDesign.h"
#include "app/Resources/BottomBarView.h"
#include "app/ViewControllers/BottomControlsTables.h"
#include "app/ViewControllers/BottomViewController.h"
#include "app/ViewControllers/HeartGlyph.h"
#include "kit/appkit/Font.h"
#include "kit/appkit/Image.h"

namespace zentrel {
namespace {

using Controller = BottomViewController;
using Attribute = kit::LayoutAttribute;
using Action = void (Controller::*)(kit::Control&);
using Follows = BottomBarView::Follows;
using namespace bottomBarDesign;

// Sizes in points, for a bar as thick as a Dock of usual size; a thinner bar draws them smaller.
constexpr double edgeMargin = 12;
// This width is not registered with the bar, so the track view keeps it at any height; only what
// is inside it is scaled.
constexpr double trackViewWidth = 360;
constexpr double logoSide = 16;
// The logo sits on the artwork's lower corner towards the Dock, this far in.
constexpr double logoInset = 4;
constexpr double heartSpacing = 6;
constexpr double metaWidth = 260;
constexpr double trackToControlsSpacing = 8;
constexpr double skipSide = 24;
constexpr double playPauseSide = 28;
// The button row sits above the volume slider.
constexpr double buttonRowRaise = 9;
constexpr double sliderHeight = 16;
constexpr double sliderInset = 6;
constexpr double playerVolumeMaximum = 100;

// The size and weight of a text button's font: the title, artist and album lines get one each, and
// the heart passes its own.
struct TextLine {
  double fontSize;
  kit::FontWeight weight;
};
constexpr TextLine titleLine{13, kit::FontWeight::Semibold};
constexpr TextLine artistLine{12, kit::FontWeight::Regular};
constexpr TextLine albumLine{11, kit::FontWeight::Regular};

// Which way the set faces: the standard one grows from the screen's left edge towards the Dock, the
// flipped one from the right edge, mirrored.
struct Side {
  // Each of `inner`, `outer` and `inward` swaps on this flag, which is how one builder lays out
  // both mirror images. For example, the track view's outer pin with `edgeMargin` 12 becomes
  // leading +12 in the standard set and trailing -12 in the flipped one.
  bool flipped;
  // Towards the Dock and away from it.
  Attribute inner() const { return flipped ? Attribute::Leading : Attribute::Trailing; }
  Attribute outer() const { return flipped ? Attribute::Trailing : Attribute::Leading; }
  // A distance measured towards the Dock.
  double inward(double distance) const { return flipped ? -distance : distance; }
};

// Makes views, buttons and constraints in the bar for one `Side`. It holds the controller by
// shared pointer only while building; the controls reach it through weak pointers.
class SetBuilder {
 public:
  // `shared_from_this` requires the controller to be owned by a shared pointer already; the cast
  // recovers the controller's own type from it.
  SetBuilder(Controller& controller, BottomBarView& root, Side side)
      : controller(std::static_pointer_cast<Controller>(controller.shared_from_this())), root(root), side(side) {}

  // Adds to `holder` a constraint tying `view`'s attribute to `to`'s, offset by `constant`. It
  // returns the constraint so the caller can register it with the bar or hand it to the
  // controller.
  std::shared_ptr<kit::LayoutConstraint> pin(kit::View& holder, const std::shared_ptr<kit::View>& view,
                                             Attribute attribute, const std::shared_ptr<kit::View>& to,
                                             Attribute toAttribute, double constant) {
    auto constraint = std::make_shared<kit::LayoutConstraint>(view, attribute, to, toAttribute, constant);
    holder.addConstraint(constraint);
    return constraint;
  }

  // A constraint with no second view, fixing one dimension of `view` to `constant`.
  std::shared_ptr<kit::LayoutConstraint> size(kit::View& holder, const std::shared_ptr<kit::View>& view,
                                              Attribute attribute, double constant) {
    auto constraint = std::make_shared<kit::LayoutConstraint>(view, attribute, constant);
    holder.addConstraint(constraint);
    return constraint;
  }

  // A square whose side follows the bar's height.
  void square(kit::View& holder, const std::shared_ptr<kit::View>& view, double side, Follows follows) {
    root.scaleWith(follows, size(holder, view, Attribute::Width, side));
    root.scaleWith(follows, size(holder, view, Attribute::Height, side));
  }

  // Adds a view pinned to the top and bottom of `superview`; callers set its horizontal place and
  // width.
  std::shared_ptr<kit::View> fullHeightView(kit::View& superview) {
    auto view = std::make_shared<kit::View>();
    superview.addSubview(view);
    const auto superviewPointer = superview.shared_from_this();
    pin(superview, view, Attribute::Top, superviewPointer, Attribute::Top, 0);
    pin(superview, view, Attribute::Bottom, superviewPointer, Attribute::Bottom, 0);
    return view;
  }

  // The control sends `action` to the bar while the bar lives.
  void connect(kit::Control& control, Action action) {
    // A weak pointer, so a control kept by the view tree does not keep the controller alive; once
    // the controller is gone, a click does nothing.
    const std::weak_ptr<Controller> target = controller;
    control.setAction([target, action](kit::Control& sender) {
      if (const auto bar = target.lock()) ((*bar).*action)(sender);
    });
  }

  // Every button here is borderless and is added to `superview` with its action already connected.
  std::shared_ptr<kit::Button> button(kit::View& superview, Action action) {
    auto made = std::make_shared<kit::Button>();
    made->setBordered(false);
    connect(*made, action);
    superview.addSubview(made);
    return made;
  }

  // Shows only the image, with no title.
  std::shared_ptr<kit::Button> imageButton(kit::View& superview, Action action, std::shared_ptr<kit::Image> image) {
    auto made = button(superview, action);
    made->setImagePosition(kit::ImagePosition::ImageOnly);
    made->setImage(std::move(image));
    return made;
  }

  // Gives the button `line`'s font and white text, with no image.
  std::shared_ptr<kit::Button> textButton(kit::View& superview, Action action, TextLine line) {
    auto made = button(superview, action);
    made->setImagePosition(kit::ImagePosition::NoImage);
    made->setFont(kit::Font::systemFontOfSize(line.fontSize, line.weight));
    // Text aligns to the edge away from the Dock: left in the standard set, right in the flipped
    // one.
    made->setAlignment(side.flipped ? kit::TextAlignment::Right : kit::TextAlignment::Left);
    made->setContentTintColor(kit::Color::whiteColor());
    return made;
  }

  struct TrackSet {
    std::shared_ptr<kit::View> trackView;
    std::shared_ptr<kit::Button> artwork;
    std::shared_ptr<kit::Button> logo;
    std::shared_ptr<kit::View> meta;
    std::shared_ptr<kit::LayoutConstraint> metaArtworkSide;
    std::shared_ptr<kit::Button> title;
    std::shared_ptr<kit::Button> artist;
    std::shared_ptr<kit::Button> album;
    std::shared_ptr<kit::Button> heart;
  };

  // Lays out the artwork, logo, heart and three text lines in a view held `edgeMargin` in from the
  // root's outer edge. Each square registers its sides with the bar, and the text lines go to
  // `fitTextLines`, so everything inside shrinks with the bar.
  TrackSet buildTrackView() {
    TrackSet set;
    const auto rootPointer = root.shared_from_this();
    set.trackView = fullHeightView(root);
    pin(root, set.trackView, side.outer(), rootPointer, side.outer(), side.inward(edgeMargin));
    size(root, set.trackView, Attribute::Width, trackViewWidth);
    kit::View& track = *set.trackView;

    set.artwork = imageButton(track, &Controller::artworkButtonClicked, kit::Image::named("missing_artwork_offset"));
    set.artwork->setAccessibilityLabel("Album Artwork");
    // At a bar 40 points high, the room is 40 - 2*4 = 32 and the cover scale is 32/56, so the
    // artwork is trunc(56*32/56) = 32 points square.
    square(track, set.artwork, artworkSide, Follows::cover);
    pin(track, set.artwork, side.outer(), set.trackView, side.outer(), 0);
    pin(track, set.artwork, Attribute::CenterY, set.trackView, Attribute::CenterY, 0);

    set.logo = imageButton(track, &Controller::playerLogoButtonClicked, kit::Image::named("apple_music_icon_red_tiny"));
    set.logo->setAccessibilityLabel("Show Player");
    square(track, set.logo, logoSide, Follows::cover);
    // Both insets follow the cover, so the logo keeps its place in the artwork's corner. At a
    // cover scale of 32/56, the 16-point logo becomes trunc(9.14) = 9 points and the 4-point inset
    // becomes 2.
    root.scaleWith(Follows::cover,
                   pin(track, set.logo, side.inner(), set.artwork, side.inner(), side.inward(-logoInset)));
    root.scaleWith(Follows::cover, pin(track, set.logo, Attribute::Bottom, set.artwork, Attribute::Bottom, logoInset));

    // A text button whose title is a glyph. 16 is its designed point size, which
    // `scaleFontWithHeart` records and `fit` multiplies by the heart's scale.
    set.heart = textButton(track, &Controller::trackHeartButtonClicked, TextLine{16, kit::FontWeight::Regular});
    set.heart->setAlignment(kit::TextAlignment::Center);
    set.heart->setTitle(notLovedHeartGlyph);
    set.heart->setAccessibilityLabel(heartActionName(currentPlayer(), false));
    square(track, set.heart, heartSide, Follows::heart);
    // This must come after the font is set: the bar records the font the heart has at this call,
    // and records nothing if it has none.
    root.scaleFontWithHeart(set.heart);
    pin(track, set.heart, side.outer(), set.artwork, side.inner(), side.inward(heartSpacing));
    pin(track, set.heart, Attribute::CenterY, set.trackView, Attribute::CenterY, 0);

    set.meta = std::make_shared<kit::View>();
    track.addSubview(set.meta);
    size(track, set.meta, Attribute::Width, metaWidth);
    // Starts at three lines of `metaLineHeight` each, 54 points; `fit` replaces it with the height
    // of the lines still shown.
    const auto metaHeight = size(track, set.meta, Attribute::Height, 3 * metaLineHeight);
    pin(track, set.meta, Attribute::CenterY, set.trackView, Attribute::CenterY, 0);
    // The space between artwork and text, which the heart's presence sets: the text's edge after
    // the artwork's on the left, the artwork's edge after the text's on the right.
    set.metaArtworkSide =
        side.flipped
            ? pin(track, set.artwork, Attribute::Leading, set.meta, Attribute::Trailing, trackMetaSpacingWithHeart)
            : pin(track, set.meta, Attribute::Leading, set.artwork, Attribute::Trailing, trackMetaSpacingWithHeart);

    kit::View& meta = *set.meta;
    // The first line's top goes to the meta view's top; each later line's top goes to the bottom
    // of the line before it.
    std::shared_ptr<kit::View> above = set.meta;
    Attribute aboveEdge = Attribute::Top;
    // One row per text line, holding the `TrackSet` member it fills, the action it sends and its
    // font. One loop builds all three in title, artist, album order, which is also the order in
    // which the bar keeps them as it thins.
    const struct {
      std::shared_ptr<kit::Button> TrackSet::*line;
      Action action;
      TextLine look;
    } lines[] = {
        {&TrackSet::title, &Controller::trackTitleButtonClicked, titleLine},
        {&TrackSet::artist, &Controller::trackArtistButtonClicked, artistLine},
        {&TrackSet::album, &Controller::trackAlbumButtonClicked, albumLine},
    };
    std::array<BottomBarView::TextLine, 3> fitted;
    for (std::size_t i = 0; i < std::size(lines); ++i) {
      auto text = textButton(meta, lines[i].action, lines[i].look);
      pin(meta, text, Attribute::Leading, set.meta, Attribute::Leading, 0);
      pin(meta, text, Attribute::Trailing, set.meta, Attribute::Trailing, 0);
      // Each line's height constraint goes to the bar with its button, and the bar sets it to the
      // line's height at the desktop's font.
      fitted[i] = {text, size(meta, text, Attribute::Height, metaLineHeight)};
      pin(meta, text, Attribute::Top, above, aboveEdge, 0);
      above = text;
      aboveEdge = Attribute::Bottom;
      set.*lines[i].line = std::move(text);
    }
    // Registers the three lines only once the loop has filled all of `fitted`.
    root.fitTextLines(metaHeight, std::move(fitted));
    return set;
  }

  struct ControlsSet {
    std::shared_ptr<kit::View> controlsView;
    std::shared_ptr<kit::LayoutConstraint> width;
    std::shared_ptr<kit::Button> previous;
    std::shared_ptr<kit::Button> playPause;
    std::shared_ptr<kit::LayoutConstraint> playPauseLeading;
    std::shared_ptr<kit::LayoutConstraint> playPauseTrailing;
    std::shared_ptr<kit::Button> next;
    std::shared_ptr<kit::Button> shuffle;
    std::shared_ptr<kit::Button> repeat;
    std::shared_ptr<kit::Slider> volume;
  };

  // Builds the playback controls beside `trackView`, on its side towards the Dock.
  ControlsSet buildControls(const std::shared_ptr<kit::View>& trackView) {
    ControlsSet set;
    set.controlsView = fullHeightView(root);
    // Ties the controls' outer edge to the track view's inner edge, `trackToControlsSpacing`
    // further towards the Dock.
    pin(root, set.controlsView, side.outer(), trackView, side.inner(), side.inward(trackToControlsSpacing));
    const ControlsSize roomy = controlsSizeNamed(std::nullopt);
    // Not registered with the bar, so the controls view keeps this width however thin the bar
    // gets; the controller keeps the constraint to change it.
    set.width = size(root, set.controlsView, Attribute::Width, roomy.width);
    // Every control here dims through its layer's opacity.
    set.controlsView->setWantsLayer(true);
    // The controls lie in a view of their own, which a bar too thin for them hides whatever the
    // preferences show.
    const auto view = fullHeightView(*set.controlsView);
    pin(*set.controlsView, view, Attribute::Leading, set.controlsView, Attribute::Leading, 0);
    pin(*set.controlsView, view, Attribute::Trailing, set.controlsView, Attribute::Trailing, 0);
    // Hiding this inner view rather than `controlsView` keeps the bar's hiding apart from that of
    // `controlsView`, which `buildTrackAndControls` hides for the flipped set.
    root.hideWhenTooThin(view);
    kit::View& controls = *view;

    // Makes one square button of the row; its side and its offset from the view's centre both
    // follow the controls' scale.
    const auto rowButton = [&](Action action, const char* symbol, const char* description, double side) {
      auto made = imageButton(controls, action, kit::Image::systemSymbol(symbol, description));
      square(controls, made, side, Follows::controls);
      // At a bar 44 points high, the controls scale is 44/72, so the row sits trunc(9*44/72) =
      // trunc(5.5) = 5 points off the centre.
      root.scaleWith(Follows::controls,
                     pin(controls, made, Attribute::CenterY, view, Attribute::CenterY, buttonRowRaise));
      return made;
    };
    // Shuffle's side, the smallest, decides whether the controls show. At 40 points it comes to
    // trunc(20*40/72) = 11, under 12, so they hide; at 44 points it is 12, so they show.
    set.shuffle = rowButton(&Controller::shuffleButtonClicked, "shuffle", "Shuffle", shuffleRepeatSide);
    pin(controls, set.shuffle, Attribute::Leading, view, Attribute::Leading, 0);
    set.previous = rowButton(&Controller::previousButtonClicked, "backward.fill", "Previous", skipSide);
    set.playPause = rowButton(&Controller::playPauseButtonClicked, "play.fill", "Play", playPauseSide);
    // Play/pause is centred. Previous and next have no edge pins of their own and hang off its
    // sides by `playPauseLeading` and `playPauseTrailing`, which the controller keeps to change
    // the spacing.
    pin(controls, set.playPause, Attribute::CenterX, view, Attribute::CenterX, 0);
    set.playPauseLeading =
        pin(controls, set.playPause, Attribute::Leading, set.previous, Attribute::Trailing, roomy.playPauseLeading);
    set.next = rowButton(&Controller::nextButtonClicked, "forward.fill", "Next", skipSide);
    set.playPauseTrailing =
        pin(controls, set.next, Attribute::Leading, set.playPause, Attribute::Trailing, roomy.playPauseTrailing);
    set.repeat = rowButton(&Controller::repeatButtonClicked, "repeat", "Repeat Off", shuffleRepeatSide);
    pin(controls, set.repeat, Attribute::Trailing, view, Attribute::Trailing, 0);

    // Volume runs from 0 to `playerVolumeMaximum`, spanning the controls less `sliderInset` on
    // each side. The slider's height and its distance from the bottom follow the controls' scale;
    // its width does not.
    set.volume = std::make_shared<kit::Slider>();
    set.volume->setMinValue(0);
    set.volume->setMaxValue(playerVolumeMaximum);
    set.volume->setContinuous(true);
    set.volume->setAccessibilityLabel("Volume");
    connect(*set.volume, &Controller::volSliderSlid);
    controls.addSubview(set.volume);
    pin(controls, set.volume, Attribute::Leading, view, Attribute::Leading, sliderInset);
    pin(controls, set.volume, Attribute::Trailing, view, Attribute::Trailing, -sliderInset);
    root.scaleWith(Follows::controls,
                   pin(controls, set.volume, Attribute::Bottom, view, Attribute::Bottom, sliderInset));
    root.scaleWith(Follows::controls, size(controls, set.volume, Attribute::Height, sliderHeight));
    return set;
  }

 private:
  // The strong pointer held during the build, from which `connect` makes each control's weak
  // pointer.
  std::shared_ptr<Controller> controller;
  BottomBarView& root;
  Side side;
};

}  // namespace

// Builds the standard set, then the flipped one, into the same root, so both are registered and
// `fit` resizes the hidden set too.
void buildTrackAndControls(BottomViewController& controller, BottomBarView& root) {
  // Each builder lives only within this call, so its strong pointer to the controller ends with
  // it.
  SetBuilder standard(controller, root, Side{false});
  const auto standardTrack = standard.buildTrackView();
  const auto standardControls = standard.buildControls(standardTrack.trackView);
  controller.standardTrackView = standardTrack.trackView;
  controller.standardTrackArtworkButton = standardTrack.artwork;
  controller.standardTrackPlayerLogoButton = standardTrack.logo;
  controller.standardTrackMetaTextView = standardTrack.meta;
  controller.standardTrackMetaTextViewLeadingConstraint = standardTrack.metaArtworkSide;
  controller.standardTrackMetaTextViewTitleButton = standardTrack.title;
  controller.standardTrackMetaTextViewArtistButton = standardTrack.artist;
  controller.standardTrackMetaTextViewAlbumButton = standardTrack.album;
  controller.standardTrackHeartButton = standardTrack.heart;
  controller.standardControlsView = standardControls.controlsView;
  controller.standardControlsViewWidthConstraint = standardControls.width;
  controller.standardControlsViewPreviousButton = standardControls.previous;
  controller.standardControlsViewPlayPauseButton = standardControls.playPause;
  controller.standardControlsViewPlayPauseLeadingConstraint = standardControls.playPauseLeading;
  controller.standardControlsViewPlayPauseTrailingConstraint = standardControls.playPauseTrailing;
  controller.standardControlsViewNextButton = standardControls.next;
  controller.standardControlsViewShuffleButton = standardControls.shuffle;
  controller.standardControlsViewRepeatButton = standardControls.repeat;
  controller.standardControlsViewVolSlider = standardControls.volume;

  SetBuilder mirrored(controller, root, Side{true});
  const auto flippedTrack = mirrored.buildTrackView();
  const auto flippedControls = mirrored.buildControls(flippedTrack.trackView);
  // Only the standard set shows at first.
  flippedTrack.trackView->setHidden(true);
  flippedControls.controlsView->setHidden(true);
  controller.flippedTrackView = flippedTrack.trackView;
  // The flipped set's `metaArtworkSide` ties the artwork's leading edge to the text's trailing
  // edge, hence the trailing name.
  controller.flippedTrackMetaViewTrailingConstraint = flippedTrack.metaArtworkSide;
  controller.flippedTrackArtworkButton = flippedTrack.artwork;
  controller.flippedTrackPlayerLogoButton = flippedTrack.logo;
  controller.flippedTrackMetaView = flippedTrack.meta;
  controller.flippedTrackMetaViewTitleButton = flippedTrack.title;
  controller.flippedTrackMetaViewArtistButton = flippedTrack.artist;
  controller.flippedTrackMetaViewAlbumButton = flippedTrack.album;
  controller.flippedTrackHeartButton = flippedTrack.heart;
  controller.flippedControlsView = flippedControls.controlsView;
  controller.flippedControlsViewWidthConstraint = flippedControls.width;
  controller.flippedControlsViewPreviousButton = flippedControls.previous;
  controller.flippedControlsViewPlayPauseButton = flippedControls.playPause;
  controller.flippedControlsViewPlayPauseLeadingConstraint = flippedControls.playPauseLeading;
  controller.flippedControlsViewPlayPauseTrailingConstraint = flippedControls.playPauseTrailing;
  controller.flippedControlsViewNextButton = flippedControls.next;
  controller.flippedControlsViewShuffleButton = flippedControls.shuffle;
  controller.flippedControlsViewRepeatButton = flippedControls.repeat;
  controller.flippedControlsViewVolSlider = flippedControls.volume;
}

}  // namespace zentrel
