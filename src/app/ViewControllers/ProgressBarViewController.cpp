/*
 * Runs the progress-bar window along a bottom Dock. It holds a faint strip with the track title,
 * artist and album, a slider handled by the progressBar member, and a control bar. The control bar
 * has bowed previous and next shapes and a counter button showing a play-state dot and elapsed and
 * total time. viewDidLoad builds the layers and fills the text, and viewDidAppear places the
 * window and registers notification and preference observers from two tables. viewWillDisappear
 * removes every observer, so appear and disappear must alternate, or observers are doubled. The
 * observers hold the controller weakly and act only while their condition holds.
 */
#include "app/ViewControllers/ProgressBarViewController.h"

#include <cmath>

#include "app/Global/NamedColors.h"
#include "app/Global/PlayerNotifications.h"
#include "app/ViewControllers/BottomViewController.h"
#include "kit/appkit/Application.h"
#include "kit/appkit/AttributedString.h"
#include "kit/appkit/Window.h"
#include "kit/foundation/DispatchQueue.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/quartz/Layer.h"

namespace zentrel {
namespace {

// The bar's knob circle lies 5 points left of the knob layer's position.
constexpr double knobEllipseX = -14;
// The window is 39 points tall and spans the full screen width.
constexpr double windowHeight = 39.0;
// The window overlaps the Dock's top edge by as much as the Dock-bar windows leave free.
constexpr double dockOverlap = 2;
// Bar and shape layers rest at half opacity; previous and next go to full opacity while pressed.
constexpr double shapesRestingOpacity = 0.5;
constexpr kit::TimeInterval pressResetDelay = 1.0;
// A separator goes before the artist or the album only when some text comes before it.
constexpr const char* trackSeparator = " — ";
constexpr const char* alwaysOnTop = "Always On Top";

kit::NotificationCenter& defaultCenter() { return kit::NotificationCenter::defaultCenter(); }
kit::NotificationCenter& distributedCenter() { return kit::DistributedNotificationCenter::defaultCenter(); }

bool dockIsAtBottom() { return dockPosition() == "bottom"; }

// The observed notifications, in the order they are registered, each acting only when its
// condition holds.
struct Observer {
  kit::NotificationCenter& (*center)();
  const char* name;
  bool (*acts)();
  void (*reaction)(ProgressBarViewController&);
};
// Each condition is checked when the notification arrives, not when it is registered, so moving
// the Dock or switching players takes effect without registering again.
constexpr Observer observers[] = {
    {distributedCenter, musicPlayerInfoNotification, [] { return currentPlayer() == "Apple Music"; },
     [](ProgressBarViewController& c) { c.refreshAlbumInfo(); }},
    {distributedCenter, spotifyPlaybackStateNotification, [] { return currentPlayer() == "Spotify"; },
     [](ProgressBarViewController& c) { c.refreshAlbumInfo(); }},
    {defaultCenter, kit::applicationDidChangeScreenParametersNotification, dockIsAtBottom,
     [](ProgressBarViewController& c) { c.updateProgressBarWindowFrame(); }},
    {defaultCenter, trackProgressUpdateNotification, dockIsAtBottom,
     [](ProgressBarViewController& c) { c.progressStep(); }},
    {defaultCenter, supplementalViewControllersShowHideNotification, dockIsAtBottom,
     [](ProgressBarViewController& c) { c.updateProgressBarWindowFrame(); }},
};

// The observed preference keys and what each change runs.
struct KeyReaction {
  const char* key;
  void (*reaction)(ProgressBarViewController&);
};
// Each key gets its own observer, and observeValueForKeyPath runs every entry whose key equals the
// changed path.
constexpr KeyReaction keyReactions[] = {
    {"showProgressBar", [](ProgressBarViewController& c) { c.updateProgressBarWindowFrame(); }},
    {"progressBarWindowLevel", [](ProgressBarViewController& c) { c.applyProgressBarWindowLevel(); }},
    {"progressBarColor", [](ProgressBarViewController& c) { c.applyProgressBarColor(); }},
    {"showProgressBarTrackMeta", [](ProgressBarViewController& c) { c.applyTrackDetailsVisibility(); }},
    {"preferredPlayer", [](ProgressBarViewController& c) { c.refreshAlbumInfo(); }},
};

void makeLayerBacked(const std::weak_ptr<kit::View>& view) {
  if (const auto shown = view.lock()) shown->setWantsLayer(true);
}

// A shape that fills `bounds` but for one side bowed inwards; `bowOnRight` picks the side.
kit::Path bowedShape(kit::Rect bounds, bool bowOnRight) {
  const double maxX = bounds.origin.x + bounds.size.width;
  const double maxY = bounds.origin.y + bounds.size.height;
  const double middle = bounds.size.height * 0.5;
  const double straightX = bowOnRight ? 0 : maxX;
  const double bowedX = bowOnRight ? maxX : 0;
  const double controlX = bowOnRight ? maxX - progressBarCornerRadius : progressBarCornerRadius;
  kit::Path path;
  path.moveTo({straightX, 0});
  path.addLineTo({bowedX, 0});
  path.addQuadCurveTo({bowedX, maxY}, {controlX, middle});
  path.addLineTo({straightX, maxY});
  path.addLineTo({straightX, 0});
  return path;
}

// The shape is silently not added when the view is gone or not layer-backed.
void addShape(const std::weak_ptr<kit::View>& host, const std::shared_ptr<kit::ShapeLayer>& shape) {
  const auto view = host.lock();
  if (view && view->layer()) view->layer()->addSublayer(shape);
}

// Monospaced digits keep the counter the same width as the time changes; the baseline offset lifts
// the smaller runs to line up with the larger dot.
kit::TextAttributes counterRun(double size, kit::FontWeight weight, std::optional<kit::Color> color, double baseline) {
  kit::TextAttributes attributes;
  attributes.font = kit::Font::monospacedDigitSystemFontOfSize(size, weight);
  attributes.foregroundColor = color;
  attributes.baselineOffset = baseline;
  return attributes;
}

// Returns false when there is no current event.
bool currentEventIs(kit::EventType type) {
  const auto& event = kit::Application::shared().currentEvent();
  return event && event->type == type;
}

}  // namespace

// One control-bar button: the layer that shows the press, its opacity while pressed and at rest,
// and the command sent on release.
struct ProgressBarViewController::ControlBarButton {
  std::shared_ptr<kit::Layer> layer;
  double pressedOpacity;
  double restingOpacity;
  void (*command)();
};

// Album info starts from the current track; the progress bar gets the knob offset.
ProgressBarViewController::ProgressBarViewController()
    : albumInfo(currentTrackInfo()), progressBar(knobEllipseX) {}

void ProgressBarViewController::viewDidLoad() {
  kit::ViewController::viewDidLoad();
  const auto root = view();
  // The faint black background is set only if the root view already has a layer.
  if (root->layer()) root->layer()->setBackgroundColor(kit::Color{0, 0, 0, 0.1});
  // These views are made layer-backed first, because the corner radius and the shapes added below
  // need their layers.
  for (const auto& hosting : {controlBarView, controlBarPreviousButtonView, controlBarNextButtonView,
                              progressBar.progressBarView, progressBar.progressBarProgressView})
    makeLayerBacked(hosting);
  if (const auto bar = controlBarView.lock(); bar && bar->layer()) bar->layer()->setCornerRadius(progressBarCornerRadius);
  progressBar.setUpSlider();

  // The paths follow the button bounds at load time only; a missing host leaves the path as it
  // was.
  if (const auto host = controlBarPreviousButtonView.lock()) previousButtonCGMutablePath = bowedShape(host->bounds(), true);
  previousButtonCAShapeLayer->setPath(previousButtonCGMutablePath);
  addShape(controlBarPreviousButtonView, previousButtonCAShapeLayer);
  if (const auto host = controlBarNextButtonView.lock()) nextButtonCGMutablePath = bowedShape(host->bounds(), false);
  nextButtonCAShapeLayer->setPath(nextButtonCGMutablePath);
  addShape(controlBarNextButtonView, nextButtonCAShapeLayer);

  refreshTrackTiming(currentTrackInfo().duration);
  // This sets playPauseDotColor, which updateCounterButton reads next, so it must run first.
  refreshAlbumInfo();
  updateCounterButton();
  applyTrackDetailsVisibility();
  setUpProgressBarLayers();
}

void ProgressBarViewController::viewDidAppear() {
  kit::ViewController::viewDidAppear();
  // The window is placed before the observers exist, so the first frame does not wait for a
  // notification.
  updateProgressBarWindowFrame();
  // shared_from_this requires the controller to be owned by a shared_ptr when it appears.
  const std::weak_ptr<ProgressBarViewController> weakSelf =
      std::static_pointer_cast<ProgressBarViewController>(shared_from_this());
  for (const auto& observer : observers) {
    auto& center = observer.center();
    // Each token is stored with its center, because tokens come from two centers and each must be
    // removed from the one that issued it.
    blockObservers.emplace_back(
        &center, center.addObserverForName(observer.name, nullptr,
                                           [weakSelf, acts = observer.acts, reaction = observer.reaction](const kit::Notification&) {
                                             const auto self = weakSelf.lock();
                                             if (self && acts()) reaction(*self);
                                           }));
  }
  auto& defaults = kit::UserDefaults::standard();
  for (const auto& key : keyReactions) {
    keyObservers.push_back(defaults.addObserver(key.key, [weakSelf](const std::string& keyPath) {
      if (const auto self = weakSelf.lock()) self->observeValueForKeyPath(keyPath);
    }));
  }
}

void ProgressBarViewController::viewWillDisappear() {
  kit::ViewController::viewWillDisappear();
  // Clears the shared shown flag before the observers go, so nothing reads it as still shown.
  progressBarWindowShown = false;
  for (const auto& [center, token] : blockObservers) center->removeObserver(token);
  blockObservers.clear();
  auto& defaults = kit::UserDefaults::standard();
  for (const auto& token : keyObservers) defaults.removeObserver(token);
  keyObservers.clear();
}

void ProgressBarViewController::observeValueForKeyPath(const std::string& keyPath) {
  for (const auto& key : keyReactions) {
    if (keyPath == key.key) key.reaction(*this);
  }
}

void ProgressBarViewController::controlBarPreviousButtonClicked() {
  // Pressed shapes go to full opacity and fade back to the 0.5 rest level that
  // applyProgressBarColor also sets.
  controlBarButtonPressed({previousButtonCAShapeLayer, 1.0, shapesRestingOpacity, playPreviousTrack});
}

void ProgressBarViewController::controlBarNextButtonClicked() {
  controlBarButtonPressed({nextButtonCAShapeLayer, 1.0, shapesRestingOpacity, playNextTrack});
}

void ProgressBarViewController::controlBarCounterButtonClicked() {
  const auto counter = controlBarCounterButton.lock();
  // The counter works the other way, dimming to 0.5 while pressed. With no layer the fade is
  // skipped, but play/pause is still sent.
  controlBarButtonPressed({counter ? counter->layer() : nullptr, 0.5, 1.0, playPause});
}

// The command goes out on release only; the press shows at once and fades back after a second,
// whether or not the button is still held.
void ProgressBarViewController::controlBarButtonPressed(const ControlBarButton& button) {
  // Only mouse-down and mouse-up act; any other current event type does nothing.
  if (currentEventIs(kit::EventType::LeftMouseDown)) {
    if (button.layer) button.layer->setOpacity(button.pressedOpacity);
    // keepAlive keeps the controller alive until the delayed reset. The reset runs even if the
    // release has already restored the opacity.
    kit::DispatchQueue::main().asyncAfter(pressResetDelay, [keepAlive = shared_from_this(), button] {
      if (button.layer) button.layer->setOpacity(button.restingOpacity);
    });
    return;
  }
  if (currentEventIs(kit::EventType::LeftMouseUp)) {
    if (button.layer) button.layer->setOpacity(button.restingOpacity);
    button.command();
  }
}

void ProgressBarViewController::progressBarInvisibleSliderSlid() { progressBar.sliderSlid(); }

void ProgressBarViewController::updateProgressBarWindowFrame() {
  const auto content = view();
  if (kit::UserDefaults::standard().boolForKey("showProgressBar") && !isDockHidden()) {
    if (auto* window = content->window()) {
      // Example: a screen 1080 high with a 25-point menu bar and 985 visible gives a 70-point
      // Dock, so the window sits at y 68 and overlaps the Dock by 2 points.
      const double dockThickness = static_cast<double>(screenHeight() - mainMenuBarHeight() - visibleScreenHeight());
      window->setFrame(kit::makeRect(0, dockThickness - dockOverlap, static_cast<double>(screenWidth()), windowHeight), true);
    }
    content->animator().setHidden(false);
    return;
  }
  // With the preference off or the Dock hidden, only the content is hidden; the window keeps its
  // last frame.
  content->animator().setHidden(true);
}

void ProgressBarViewController::applyProgressBarWindowLevel() {
  auto* window = view()->window();
  if (!window) return;
  // Only the exact "Always On Top" floats the window; any other value, including a missing key,
  // gives the normal level.
  const bool onTop = kit::UserDefaults::standard().stringForKey("progressBarWindowLevel") == alwaysOnTop;
  window->setLevel(onTop ? kit::floatingWindowLevel : kit::normalWindowLevel);
}

void ProgressBarViewController::applyTrackDetailsVisibility() {
  if (const auto details = progressBarTrackDetailsView.lock())
    details->animator().setHidden(!kit::UserDefaults::standard().boolForKey("showProgressBarTrackMeta"));
}

void ProgressBarViewController::setUpProgressBarLayers() {
  progressBar.setUpProgressBarLayers();
  applyProgressBarColor();
}

void ProgressBarViewController::applyProgressBarColor() {
  // Opacity is reset to rest first, whatever the colour name; a missing or unknown name leaves the
  // previous colours.
  for (const auto& layer : {progressBar.progressBarLayer, std::shared_ptr<kit::Layer>(previousButtonCAShapeLayer),
                            std::shared_ptr<kit::Layer>(nextButtonCAShapeLayer)})
    layer->setOpacity(shapesRestingOpacity);
  const auto color = colorNamed(kit::UserDefaults::standard().stringForKey("progressBarColor").value_or(""));
  if (!color) return;
  progressBar.progressBarLayer->setBackgroundColor(*color);
  previousButtonCAShapeLayer->setFillColor(*color);
  nextButtonCAShapeLayer->setFillColor(*color);
}

void ProgressBarViewController::refreshAlbumInfo() {
  albumInfo = currentTrackInfo();
  // Only "Playing" gives a green dot; every other state gives red.
  playPauseDotColor = playerState() == "Playing" ? kit::Color::systemGreenColor() : kit::Color::systemRedColor();
  // Example: title "A", artist "B", album "C" show as "A", " — B", " — C". With an empty title
  // they show as "", "B", " — C". With title and artist both empty, the album shows bare.
  const std::string firstSeparator = albumInfo.title.empty() ? "" : trackSeparator;
  const std::string secondSeparator = albumInfo.title.empty() && albumInfo.artist.empty() ? "" : trackSeparator;
  if (const auto title = progressBarTrackTitle.lock()) title->setStringValue(albumInfo.title);
  if (const auto artist = progressBarTrackArtist.lock()) artist->setStringValue(firstSeparator + albumInfo.artist);
  if (const auto album = progressBarTrackAlbum.lock()) album->setStringValue(secondSeparator + albumInfo.album);
  refreshTrackTiming(albumInfo.duration);
}

void ProgressBarViewController::updateCounterButton() {
  const auto counter = controlBarCounterButton.lock();
  // A missing position or duration counts as 0; if either text cannot be made, the button keeps
  // its old title.
  const auto elapsed = elapsedCounterText(trackPosition.value_or(0));
  const auto duration = durationCounterText(trackDuration.value_or(0));
  if (!counter || !elapsed || !duration) return;
  // Four runs: a large heavy dot in the play-state colour, then elapsed time, a small grey slash
  // and the duration.
  kit::AttributedString title("• ", counterRun(21, kit::FontWeight::Black, playPauseDotColor, 2));
  title.append(kit::AttributedString(*elapsed, counterRun(9, kit::FontWeight::Regular, kit::Color::whiteColor(), 5)));
  title.append(kit::AttributedString(" / ", counterRun(8, kit::FontWeight::Regular, kit::Color::lightGrayColor(), 6)));
  title.append(kit::AttributedString(*duration, counterRun(9, kit::FontWeight::Regular, kit::Color::whiteColor(), 5)));
  counter->setAttributedTitle(std::move(title));
}

void ProgressBarViewController::progressStep() {
  // The bar moves first, then the counter is redrawn from the same shared position.
  progressBar.progressStep();
  updateCounterButton();
}

}  // namespace zentrel
