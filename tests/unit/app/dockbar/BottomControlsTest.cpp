/*
 * Tests the bottom bar's playback controls against a scripted player. ControlsWorld writes the
 * controls' preferences and starts a playing player before the bar opens, and `answer` edits what
 * the scripted player replies. Each check then reads the resulting constraints, tints, opacities,
 * images or sent commands. Most tests repeat on both track view sides, so that both the standard
 * and the flipped view sets are covered. The poll tests advance the app's clock just past
 * two-second periods to reach each refresh, and one test swaps in a window backend that counts
 * what would reach the screen.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "app/Global/Global.h"
#include "kit/appkit/Image.h"
#include "kit/appkit/Window.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/quartz/Layer.h"
#include "unit/app/dockbar/BottomBarWorld.h"

namespace {

using dockbartest::BottomBarWorld;
using zentrel::BottomViewController;

kit::UserDefaults& defaults() { return kit::UserDefaults::standard(); }

// Previous, play/pause, next: the shadow entries of Look follow this order, so the Edgy row's
// first shadow belongs to the previous button.
std::array<std::shared_ptr<kit::Button>, 3> playbackButtons(const BottomViewController& bar) {
  return {bar.controlsViewPreviousButton, bar.controlsViewPlayPauseButton, bar.controlsViewNextButton};
}

// Tint and opacity of the play/pause button, one shadow per playback button, and the shuffle
// button's tint.
struct Look {
  std::optional<kit::Color> tint;
  double opacity;
  std::array<kit::Shadow, 3> shadows;
  std::optional<kit::Color> offTint;
  friend bool operator==(const Look&, const Look&) = default;
};

// Takes the tint and opacity from play/pause and, along the way, expects the other two playback
// buttons to share them. A button without a shadow is recorded as a clear shadow with no offset or
// blur, so rows can be compared even where no shadow is set.
Look lookOf(const BottomViewController& bar) {
  Look look{bar.controlsViewPlayPauseButton->contentTintColor(),
            bar.controlsViewPlayPauseButton->layer()->opacity(),
            {},
            bar.controlsViewShuffleButton->contentTintColor()};
  const auto buttons = playbackButtons(bar);
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    look.shadows[i] = buttons[i]->shadow().value_or(kit::Shadow{kit::Color::clearColor(), {}, 0});
    EXPECT_EQ(buttons[i]->contentTintColor(), look.tint);
    EXPECT_EQ(buttons[i]->layer()->opacity(), look.opacity);
  }
  return look;
}

// The controls view's width and the gaps on either side of play/pause, read from the constants of
// their layout constraints.
struct Size {
  double width;
  double leading;
  double trailing;
  friend bool operator==(const Size&, const Size&) = default;
};

Size sizeOf(const BottomViewController& bar) {
  return {bar.controlsViewWidthConstraint->constant(), bar.controlsViewPlayPauseLeadingConstraint->constant(),
          bar.controlsViewPlayPauseTrailingConstraint->constant()};
}

// The preference values and the results: roomy for Manspreading, for no value and for any unknown
// value; polite only for Polite.
constexpr Size roomy{190, 12, 12};
constexpr Size polite{130, 3, 3};

// A white shadow shifted `dx` sideways and 2 points down, with no blur.
kit::Shadow white(double dx) { return kit::Shadow{kit::Color::whiteColor(), {dx, -2}, 0}; }

// A bar over a Spotify that plays, shows its controls and has the given preference set.
struct ControlsWorld {
  // The preferences and the player are set up before `open`, so the bar reads them when it first
  // lays out.
  explicit ControlsWorld(const char* side = "Left of Dock") {
    defaults().setBool(true, "showControls");
    defaults().setString(side, "trackViewSide");
    world.dock.playSpotify();
  }
  std::shared_ptr<BottomViewController> open() { return bar = world.open(); }
  // Indexing creates the entry if it is missing, and assigning through the reference changes the
  // scripted answer from then on, including for later polls.
  kit::ScriptValue& answer(const char* handler) { return world.dock.script.answers[handler]; }

  BottomBarWorld world;
  std::shared_ptr<BottomViewController> bar;
};

TEST(BottomControls, SizeFollowsControlsSize) {
  const struct {
    const char* name;
    std::optional<std::string> value;
    Size expected;
  } cases[] = {
      {"no value", std::nullopt, roomy},
      {"Manspreading", "Manspreading", roomy},
      {"Polite", "Polite", polite},
      {"unknown", "Snug", roomy},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    ControlsWorld controls("Right of Dock");
    // With no value the preference is left unset.
    if (row.value) defaults().setString(*row.value, "controlsSize");
    const auto bar = controls.open();
    EXPECT_EQ(sizeOf(*bar), row.expected);
    EXPECT_EQ(bar->controlsView->frame().size.width, row.expected.width);
    // The play/pause button keeps the middle; its neighbours follow the spacing.
    const kit::Rect play = bar->controlsViewPlayPauseButton->frame();
    // The gap between the previous button's right edge and play/pause's left edge.
    EXPECT_EQ(play.origin.x - kit::rectGetMaxX(bar->controlsViewPreviousButton->frame()), row.expected.leading);
    EXPECT_EQ(bar->controlsViewNextButton->frame().origin.x - kit::rectGetMaxX(play), row.expected.trailing);
  }
}

TEST(BottomControls, LookFollowsControlsStyle) {
  const struct {
    const char* name;
    std::optional<std::string> value;
    Look expected;
  } cases[] = {
      {"no value", std::nullopt, {std::nullopt, 1.0, {}, std::nullopt}},
      {"Automatic", "Automatic", {std::nullopt, 1.0, {}, std::nullopt}},
      {"Edgy", "Edgy", {kit::Color::blackColor(), 0.5, {white(-2), white(2), white(2)}, std::nullopt}},
      {"Light", "Light", {kit::Color::whiteColor(), 0.5, {}, kit::Color::whiteColor()}},
      {"Dark", "Dark", {kit::Color::blackColor(), 0.5, {}, kit::Color::blackColor()}},
      {"unknown", "Neon", {std::nullopt, 1.0, {}, std::nullopt}},
  };
  // Both sides, since each side uses its own set of buttons.
  for (const char* side : {"Left of Dock", "Right of Dock"}) {
    for (const auto& row : cases) {
      SCOPED_TRACE(std::string(side) + ", " + row.name);
      ControlsWorld controls(side);
      if (row.value) defaults().setString(*row.value, "controlsStyle");
      const auto bar = controls.open();
      EXPECT_EQ(lookOf(*bar), row.expected);
    }
  }
}

// While the controls are hidden, size and style changes wait. They are applied only when the
// controls show again.
TEST(BottomControls, HidingTheControlsKeepsTheirSizeAndLookUntilShownAgain) {
  ControlsWorld controls;
  const auto bar = controls.open();
  defaults().setBool(false, "showControls");
  EXPECT_TRUE(bar->controlsView->isHidden());
  EXPECT_TRUE(bar->flippedControlsView.lock()->isHidden());
  defaults().setString("Polite", "controlsSize");
  defaults().setString("Dark", "controlsStyle");
  EXPECT_EQ(sizeOf(*bar), roomy);
  EXPECT_EQ(bar->controlsViewPlayPauseButton->contentTintColor(), std::nullopt);

  defaults().setBool(true, "showControls");
  EXPECT_FALSE(bar->controlsView->isHidden());
  // Only the set in use comes back: with the track view left of the Dock, the flipped controls
  // stay hidden.
  EXPECT_TRUE(bar->flippedControlsView.lock()->isHidden());
  EXPECT_EQ(sizeOf(*bar), polite);
  EXPECT_EQ(bar->controlsViewPlayPauseButton->contentTintColor(), kit::Color::blackColor());
}

TEST(BottomControls, VolumeControlPreferenceHidesOnlyTheSlider) {
  ControlsWorld controls;
  defaults().setBool(true, "showVolumeControl");
  const auto bar = controls.open();
  EXPECT_FALSE(bar->controlsViewVolSlider->isHidden());
  defaults().setBool(false, "showVolumeControl");
  // Only the slider hides; the rest of the controls stay.
  EXPECT_TRUE(bar->controlsViewVolSlider->isHidden());
  EXPECT_FALSE(bar->controlsView->isHidden());
  EXPECT_FALSE(bar->controlsViewPlayPauseButton->isHidden());
}

TEST(BottomControls, PlayPauseShowsWhatAClickWouldDo) {
  const struct {
    const char* name;
    std::optional<kit::ScriptValue> state;
    const char* symbol;
    const char* description;
  } cases[] = {
      {"playing", kit::ScriptValue::text("Playing"), "pause.fill", "Pause"},
      {"paused", kit::ScriptValue::text("Paused"), "play.fill", "Play"},
      {"no answer", std::nullopt, "play.fill", "Play"},
  };
  for (const char* side : {"Left of Dock", "Right of Dock"}) {
    for (const auto& row : cases) {
      SCOPED_TRACE(std::string(side) + ", " + row.name);
      ControlsWorld controls(side);
      if (row.state)
        controls.answer("getSpotifyPlayerStateAS") = *row.state;
      else
        controls.world.dock.script.answers.erase("getSpotifyPlayerStateAS");
      const auto bar = controls.open();
      const auto image = bar->controlsViewPlayPauseButton->image();
      EXPECT_EQ(image->symbolName(), row.symbol);
      EXPECT_EQ(image->accessibilityDescription(), row.description);
    }
  }
}

// On modes take the on colour at full opacity. Off modes are dimmed to 0.5 and tinted to match the
// style.
TEST(BottomControls, ShuffleAndRepeatShowThePlayersModes) {
  const struct {
    const char* name;
    bool shuffle;
    const char* repeat;
    const char* style;
    std::optional<kit::Color> shuffleTint;
    double shuffleOpacity;
    const char* repeatSymbol;
    const char* repeatDescription;
    std::optional<kit::Color> repeatTint;
    double repeatOpacity;
  } cases[] = {
      {"all on", true, "all", "Automatic", kit::Color::magentaColor(), 1.0, "repeat", "Repeat All",
       kit::Color::magentaColor(), 1.0},
      {"repeat one", false, "one", "Automatic", std::nullopt, 0.5, "repeat.1", "Repeat Song",
       kit::Color::magentaColor(), 1.0},
      {"off, Light", false, "off", "Light", kit::Color::whiteColor(), 0.5, "repeat", "Repeat Off",
       kit::Color::whiteColor(), 0.5},
      // The edgy look leaves shuffle and repeat untinted while off.
      {"off, Edgy", false, "off", "Edgy", std::nullopt, 0.5, "repeat", "Repeat Off", std::nullopt, 0.5},
  };
  for (const char* side : {"Left of Dock", "Right of Dock"}) {
    for (const auto& row : cases) {
      SCOPED_TRACE(std::string(side) + ", " + row.name);
      ControlsWorld controls(side);
      defaults().setString(row.style, "controlsStyle");
      controls.answer("getSpotifyShuffleStateAS") = kit::ScriptValue::boolean(row.shuffle);
      controls.answer("getSpotifyRepeatStateAS") = kit::ScriptValue::text(row.repeat);
      const auto bar = controls.open();
      const auto& shuffle = bar->controlsViewShuffleButton;
      const auto& repeat = bar->controlsViewRepeatButton;
      EXPECT_EQ(shuffle->contentTintColor(), row.shuffleTint);
      EXPECT_EQ(shuffle->layer()->opacity(), row.shuffleOpacity);
      EXPECT_EQ(repeat->image()->symbolName(), row.repeatSymbol);
      EXPECT_EQ(repeat->image()->accessibilityDescription(), row.repeatDescription);
      EXPECT_EQ(repeat->contentTintColor(), row.repeatTint);
      EXPECT_EQ(repeat->layer()->opacity(), row.repeatOpacity);
    }
  }
}

TEST(BottomControls, ThePollShowsChangesMadeInThePlayerWithinTwoSeconds) {
  for (const char* side : {"Left of Dock", "Right of Dock"}) {
    SCOPED_TRACE(side);
    ControlsWorld controls(side);
    controls.answer("getSpotifyPlayerVolAS") = kit::ScriptValue::number(20);
    const auto bar = controls.open();
    EXPECT_EQ(bar->playerCurrentVol, 20);
    EXPECT_EQ(bar->controlsViewVolSlider->integerValue(), 20);

    controls.answer("getSpotifyPlayerVolAS") = kit::ScriptValue::number(65);
    controls.answer("getSpotifyShuffleStateAS") = kit::ScriptValue::boolean(true);
    controls.answer("getSpotifyRepeatStateAS") = kit::ScriptValue::text("one");
    // 2.05 seconds passes just one two-second poll.
    controls.world.dock.app.time.runFor(2.05);
    EXPECT_EQ(bar->playerCurrentVol, 65);
    EXPECT_EQ(bar->controlsViewVolSlider->integerValue(), 65);
    EXPECT_EQ(bar->controlsViewShuffleButton->layer()->opacity(), 1.0);
    EXPECT_EQ(bar->controlsViewRepeatButton->image()->accessibilityDescription(), "Repeat Song");
    // The poll's timer is still running after the refresh.
    EXPECT_TRUE(bar->combinedRepeatingUIChecksTimerIsRunning);
  }
}

// What reaches the screen from a window: areas to paint again and controls whose look changed.
class RecordingBackend final : public kit::WindowBackend {
 public:
  explicit RecordingBackend(int& changes) : changes(changes) {}
  void windowChanged(kit::WindowChange) override {}
  void contentNeedsDisplay(kit::Rect, bool) override { ++changes; }
  void controlChanged(kit::View&) override { ++changes; }

 private:
  int& changes;
};

// The poll sets the buttons every two seconds; while the player's shuffle and repeat stay on,
// nothing of theirs reaches the screen, neither a new image of the same symbol nor a dimming
// that is raised again at once.
TEST(BottomControls, ThePollChangesNothingOnScreenWhileThePlayersStateStays) {
  int changes = 0;
  // Installed before opening, so the bar's window gets the counting backend. Resetting the factory
  // afterwards affects only windows created later.
  kit::Window::setBackendFactory([&changes](kit::Window&) { return std::make_unique<RecordingBackend>(changes); });
  ControlsWorld controls;
  controls.answer("getSpotifyShuffleStateAS") = kit::ScriptValue::boolean(true);
  controls.answer("getSpotifyRepeatStateAS") = kit::ScriptValue::text("all");
  const auto bar = controls.open();
  kit::Window::setBackendFactory(nullptr);
  // A first poll runs before the count is reset, so only the later, steady poll is measured.
  controls.world.dock.app.time.runFor(2.05);
  ASSERT_EQ(bar->controlsViewShuffleButton->layer()->opacity(), 1.0);
  const auto repeatImage = bar->controlsViewRepeatButton->image();
  changes = 0;
  controls.world.dock.app.time.runFor(2.0);
  EXPECT_EQ(changes, 0);
  // The same image object must stay, not an equal new one.
  EXPECT_EQ(bar->controlsViewRepeatButton->image(), repeatImage);
}

TEST(BottomControls, ThePollEndsWithTheView) {
  ControlsWorld controls;
  const auto bar = controls.open();
  // Closing is given a second to take effect. The sent list is then cleared and six seconds run,
  // three poll periods, without any command reaching the player.
  controls.world.bar->window()->close();
  controls.world.dock.app.time.runFor(1);
  controls.world.dock.script.sent.clear();
  controls.world.dock.app.time.runFor(6);
  EXPECT_TRUE(controls.world.dock.script.sent.empty());
}

TEST(BottomControls, ButtonsSendThePlayerCommands) {
  using Send = testsupport::ScriptedHandlers::Send;
  const struct {
    const char* name;
    // A pointer to a member picks each row's button, reached with `.*` on the bar.
    std::shared_ptr<kit::Button> BottomViewController::*button;
    Send command;
  } cases[] = {
      {"play/pause", &BottomViewController::controlsViewPlayPauseButton, {"playPauseSpotifyTrackAS", {}}},
      {"previous", &BottomViewController::controlsViewPreviousButton, {"playPreviousSpotifyTrackAS", {}}},
      {"next", &BottomViewController::controlsViewNextButton, {"playNextSpotifyTrackAS", {}}},
      {"shuffle", &BottomViewController::controlsViewShuffleButton, {"toggleSpotifyShuffleAS", {}}},
      {"repeat", &BottomViewController::controlsViewRepeatButton, {"cycleSpotifyRepeatAS", {}}},
  };
  for (const char* side : {"Left of Dock", "Right of Dock"}) {
    for (const auto& row : cases) {
      SCOPED_TRACE(std::string(side) + ", " + row.name);
      ControlsWorld controls(side);
      const auto bar = controls.open();
      ((*bar).*row.button)->sendAction();
      auto& sent = controls.world.dock.script.sent;
      ASSERT_FALSE(sent.empty());
      // Only the first command is checked, since the click may be followed by reads of the
      // player's state.
      EXPECT_EQ(sent.front(), row.command);
    }
  }
}

TEST(BottomControls, ShuffleAndRepeatClicksAreReadBackShortlyAfter) {
  ControlsWorld controls;
  const auto bar = controls.open();
  controls.answer("getSpotifyRepeatStateAS") = kit::ScriptValue::text("all");
  bar->controlsViewRepeatButton->sendAction();
  EXPECT_EQ(controls.world.dock.script.sentHandlers(), std::vector<std::string>{"cycleSpotifyRepeatAS"});
  // 0.03 seconds is far below the two-second poll, so the new repeat image must come from the
  // read-back that follows the click.
  controls.world.dock.app.time.runFor(0.03);
  EXPECT_EQ(bar->controlsViewRepeatButton->image()->accessibilityDescription(), "Repeat All");
}

TEST(BottomControls, TheSliderSetsThePlayersVolume) {
  for (const char* side : {"Left of Dock", "Right of Dock"}) {
    SCOPED_TRACE(side);
    ControlsWorld controls(side);
    const auto bar = controls.open();
    // 35.4 on mouse up reaches the player as the whole number 35.
    bar->controlsViewVolSlider->userSlid(35.4, kit::EventType::LeftMouseUp);
    EXPECT_EQ(controls.world.dock.script.sent,
              (std::vector<testsupport::ScriptedHandlers::Send>{{"setSpotifyPlayerVolAS:", {"35"}}}));
  }
}

TEST(BottomControls, OnColourFollowsTheProgressBarColour) {
  ControlsWorld controls;
  controls.answer("getSpotifyShuffleStateAS") = kit::ScriptValue::boolean(true);
  defaults().setString("Magenta", "progressBarColor");
  const auto bar = controls.open();
  // The new colour is taken at the next poll, not when the preference changes. An unknown name
  // such as Plaid keeps the colour last in use.
  defaults().setString("Teal", "progressBarColor");
  // Taken at the next update, not at once.
  EXPECT_EQ(bar->controlsViewShuffleButton->contentTintColor(), kit::Color::magentaColor());
  controls.world.dock.app.time.runFor(2.05);
  EXPECT_EQ(bar->controlsViewShuffleButton->contentTintColor(), kit::Color::systemTealColor());
  defaults().setString("Plaid", "progressBarColor");
  controls.world.dock.app.time.runFor(2.05);
  EXPECT_EQ(bar->shuffleRepeatButtonsColorOn, kit::Color::systemTealColor());
}

// The on colour is read when the bar opens, so the first look already uses it.
TEST(BottomControls, OnColourIsTheProgressBarColourFromTheStart) {
  ControlsWorld controls;
  controls.answer("getSpotifyRepeatStateAS") = kit::ScriptValue::text("all");
  defaults().setString("Orange", "progressBarColor");
  const auto bar = controls.open();
  EXPECT_EQ(bar->controlsViewRepeatButton->contentTintColor(), kit::Color::systemOrangeColor());
}

}  // namespace
