/*
 * Walks every scene of the Zentrel storyboard under three player states and checks the buttons
 * found there. Every symbol image any button shows must draw visible pixels three ways: through
 * the built-in drawing, through the desktop lookup at scale 2, and through a tinted lookup. Every
 * button that shows no words must carry a non-empty tooltip equal to its accessible name.
 * SceneWalk fakes the audio device factory and the scripted Music answers before instantiating
 * each controller, then runs virtual time. buttons gathers kit::Button views depth-first from each
 * root.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/Global/Global.h"
#include "host/SymbolIcon.h"
#include "host/controls/ButtonPeer.h"
#include "kit/appkit/Button.h"
#include "kit/appkit/Image.h"
#include "kit/appkit/Storyboard.h"
#include "kit/appkit/ViewController.h"
#include "kit/appkit/Window.h"
#include "kit/appkit/WindowController.h"
#include "kit/audio/AudioDeviceManager.h"
#include "support/AppWorld.h"
#include "support/ScriptedHandlers.h"
#include "support/audio/FakeAudioDeviceManager.h"

namespace {

using kit::ScriptValue;

// Every scene of the storyboard, loaded and shown on a desktop where the Music app is in the given
// state, so that the symbols that follow the player's state are set too.
class SceneWalk {
 public:
  SceneWalk(const char* playerState, const char* repeatState) {
    // The factory is set before any controller is created, so scenes get the fake audio device
    // manager. The destructor resets it to nullptr so that later tests do not keep it.
    kit::AudioDeviceManager::setFactory([] { return std::make_shared<testsupport::FakeAudioDeviceManager>(); });
    world.workspace.setRunning(zentrel::musicBundleIdentifier);
    // Scripted answers are keyed by handler name: a four-part track info list with a length of
    // 200, progress of 75, the given player and repeat states, and shuffle on.
    script.answers["getAppleMusicCurrentTrackInfoAS"] = ScriptValue::list(
        {ScriptValue::text("Blue"), ScriptValue::text("Ace"), ScriptValue::text("Album"), ScriptValue::number(200)});
    script.answers["getAppleMusicCurrentTrackProgressAS"] = ScriptValue::number(75);
    script.answers["getAppleMusicPlayerStateAS"] = ScriptValue::text(playerState);
    script.answers["getAppleMusicRepeatStateAS"] = ScriptValue::text(repeatState);
    script.answers["getAppleMusicShuffleStateAS"] = ScriptValue::boolean(true);
    const kit::Storyboard storyboard("Zentrel");
    for (const auto& identifier : storyboard.identifiers()) {
      auto controller = storyboard.instantiateControllerWithIdentifier(identifier);
      // A window controller contributes its window's content view after the window is ordered
      // front, and a view controller contributes its view. Other controllers are kept but add no
      // root.
      if (const auto windowController = std::dynamic_pointer_cast<kit::WindowController>(controller)) {
        windowController->window()->orderFrontRegardless();
        roots.push_back(windowController->window()->contentView());
      } else if (const auto viewController = std::dynamic_pointer_cast<kit::ViewController>(controller)) {
        roots.push_back(viewController->view());
      }
      controllers.push_back(std::move(controller));
    }
    // Three seconds of virtual time let the scenes take up the scripted player state before any
    // button is read.
    world.time.runFor(3);
  }
  ~SceneWalk() { kit::AudioDeviceManager::setFactory(nullptr); }

  std::vector<std::shared_ptr<kit::Button>> buttons() const {
    std::vector<std::shared_ptr<kit::Button>> found;
    for (const auto& root : roots) collect(root, found);
    return found;
  }

  std::vector<std::shared_ptr<kit::View>> roots;

 private:
  static void collect(const std::shared_ptr<kit::View>& view, std::vector<std::shared_ptr<kit::Button>>& found) {
    if (!view) return;
    if (auto button = std::dynamic_pointer_cast<kit::Button>(view)) found.push_back(std::move(button));
    for (const auto& subview : view->subviews()) collect(subview, found);
  }

  testsupport::AppWorld world;
  testsupport::ScriptedHandlers script;
  std::vector<std::shared_ptr<kit::Responder>> controllers;
};

// The three rows cover playing, paused and stopped, and three repeat states, so the union of the
// walks can reach both play and pause symbols and repeat.1.
const struct {
  const char* playerState;
  const char* repeatState;
} playerStates[] = {{"Playing", "one"}, {"Paused", "all"}, {"Stopped", "off"}};

// The names go into a set, so a symbol shown in several scenes or states is drawn and checked
// once.
std::set<std::string> symbolNamesOfEveryScene() {
  std::set<std::string> names;
  for (const auto& state : playerStates) {
    SceneWalk walk(state.playerState, state.repeatState);
    for (const auto& button : walk.buttons())
      if (const auto image = button->image(); image && image->isSymbol()) names.insert(image->symbolName());
  }
  return names;
}

// Returns true as soon as any pixel has non-zero alpha; a fully transparent pixmap counts as no
// drawing.
bool hasInk(const QPixmap& pixmap) {
  const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) > 0) return true;
  return false;
}

TEST(SceneSymbols, EverySymbolThatAnySceneShowsIsDrawn) {
  const auto names = symbolNamesOfEveryScene();
  // The walk must reach the popover's window controls and the state-dependent symbols.
  for (const char* expected : {"arrow.up.to.line", "line.horizontal.3", "pause.fill", "play.fill", "repeat.1"})
    EXPECT_TRUE(names.contains(expected)) << expected << " is not reached by the walk";
  for (const auto& name : names) {
    SCOPED_TRACE(name);
    const QSize size(24, 24);
    EXPECT_TRUE(hasInk(zentrel::host::drawnSymbolPixmap(name, size, 1.0, Qt::black))) << "no drawing of our own";
    EXPECT_TRUE(hasInk(zentrel::host::symbolPixmap(name, size, 2.0, std::nullopt, Qt::black)))
        << "the desktop shows nothing";
    EXPECT_TRUE(hasInk(zentrel::host::symbolPixmap(name, size, 1.0, QColor(Qt::red), Qt::black)))
        << "nothing when tinted";
  }
}

TEST(SceneSymbols, EveryButtonWithoutWordsHasATooltipAndAnAccessibleName) {
  SceneWalk walk("Playing", "one");
  QWidget window;
  int imageButtons = 0;
  int otherButtons = 0;
  for (const auto& button : walk.buttons()) {
    // Only buttons for which showsNoWords holds are checked here.
    if (!zentrel::host::ButtonPeer::showsNoWords(*button)) continue;
    // A text link of the set not in use, which no track's text has reached.
    if (button->title().empty() && !button->image() && button->accessibilityLabel().empty()) continue;
    const bool image = zentrel::host::ButtonPeer::lookOf(*button) == zentrel::host::ButtonPeer::Look::Image;
    // Image-look buttons and all other wordless buttons are counted apart, so the closing checks
    // can require enough of each.
    ++(image ? imageButtons : otherButtons);
    zentrel::host::ButtonPeer peer(*button, &window);
    peer.update();
    const std::string what = !image ? "glyph or shape '" + button->title() + "'"
                             : button->image()->isSymbol() ? button->image()->symbolName()
                                                           : "picture";
    SCOPED_TRACE(what);
    EXPECT_FALSE(peer.widget()->toolTip().isEmpty());
    // A tooltip equal to the title would merely repeat the glyph, so it must differ from it.
    EXPECT_NE(peer.widget()->toolTip(), QString::fromStdString(button->title())) << "the glyph is no name";
    EXPECT_EQ(peer.widget()->toolTip(), peer.widget()->accessibleName());
  }
  EXPECT_GT(imageButtons, 10);
  // The hearts of the popover and of both sets of the bar, and the progress bar's drawn skip buttons.
  EXPECT_GE(otherButtons, 5);
}

}  // namespace
