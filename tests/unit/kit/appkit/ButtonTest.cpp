/*
 * Exercises kit::Button through its public calls: how performClick changes the state for each
 * button type, how radio buttons form groups and find neighbours in a group, and how a plain title
 * and an attributed one replace each other, plus how AttributedString merges attributes over its
 * runs. RadioPane builds two radio groups in one superview and is shared by the grouping and
 * neighbour tests. Every other test builds its own buttons, so no state passes between tests.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "kit/appkit/Button.h"

namespace {

using kit::ButtonType;
using kit::ControlStateValue;

// Each row starts a fresh button of one type in the before state and expects the after state once
// clicked. A momentary push button keeps Off, a switch flips between Off and On and turns Mixed
// into On, and a radio button only ever turns On.
TEST(Button, ClickChangesTheStateByType) {
  static const struct {
    const char* name;
    ButtonType type;
    ControlStateValue before;
    ControlStateValue after;
  } cases[] = {
      {"push button keeps its state", ButtonType::MomentaryPushIn, ControlStateValue::Off, ControlStateValue::Off},
      {"check box turns on", ButtonType::Switch, ControlStateValue::Off, ControlStateValue::On},
      {"check box turns off", ButtonType::Switch, ControlStateValue::On, ControlStateValue::Off},
      {"mixed check box turns on", ButtonType::Switch, ControlStateValue::Mixed, ControlStateValue::On},
      {"radio button turns on", ButtonType::Radio, ControlStateValue::Off, ControlStateValue::On},
      // Clicking the chosen radio button does not unchoose it.
      {"radio button stays on", ButtonType::Radio, ControlStateValue::On, ControlStateValue::On},
  };
  for (const auto& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    kit::Button button({}, testCase.type);
    button.setState(testCase.before);
    // Starts at the old state, so an action run before the state changed would report the old
    // value. Where before and after are equal, this check cannot tell.
    ControlStateValue seenByAction = testCase.before;
    button.setAction([&seenByAction](kit::Control& sender) { seenByAction = static_cast<kit::Button&>(sender).state(); });
    button.performClick();
    EXPECT_EQ(button.state(), testCase.after);
    EXPECT_EQ(seenByAction, testCase.after) << "the action sees the new state";
  }
}

// Two groups of radio buttons, as a settings pane has them: each group shares one action.
struct RadioPane {
  // Adds the two first-group radios and then the two second-group ones to the pane, so its
  // subviews run first[0], first[1], second[0], second[1]. Each radio gets its own group's action.
  RadioPane() {
    for (auto* group : {&first, &second})
      for (int index = 0; index < 2; ++index) {
        auto radio = std::make_shared<kit::Button>(kit::Rect{}, ButtonType::Radio);
        radio->setAction(group == &first ? firstAction : secondAction);
        pane->addSubview(radio);
        group->push_back(radio);
      }
  }

  std::shared_ptr<kit::View> pane = std::make_shared<kit::View>();
  kit::Action firstAction = [](kit::Control&) {};
  kit::Action secondAction = [](kit::Control&) {};
  std::vector<std::shared_ptr<kit::Button>> first;
  std::vector<std::shared_ptr<kit::Button>> second;
};

// first[0] turns on, then second[1]. Clicking first[1] must turn first[0] off, since they share
// firstAction and the pane, while second[1] stays on.
TEST(Button, RadioButtonsSharingAnActionInOneSuperviewAreOneGroup) {
  RadioPane scene;
  scene.first[0]->performClick();
  scene.second[1]->performClick();
  scene.first[1]->performClick();
  EXPECT_EQ(scene.first[0]->state(), ControlStateValue::Off);
  EXPECT_EQ(scene.first[1]->state(), ControlStateValue::On);
  EXPECT_EQ(scene.second[0]->state(), ControlStateValue::Off);
  EXPECT_EQ(scene.second[1]->state(), ControlStateValue::On) << "another action is another group";

  // Turned on by code, too.
  scene.first[0]->setState(ControlStateValue::On);
  // Turning first[0] on with setState turns first[1] off just as a click would, and leaves the
  // other group alone.
  EXPECT_EQ(scene.first[1]->state(), ControlStateValue::Off);
  EXPECT_EQ(scene.second[1]->state(), ControlStateValue::On);
}

// a and b share an action but sit in different superviews, while c and d share a superview but
// have no action. Every click turns its own button on and none turns another off, so no two of the
// four form a group.
TEST(Button, RadioButtonsInOtherSuperviewsOrWithoutActionStayApart) {
  auto left = std::make_shared<kit::View>();
  auto right = std::make_shared<kit::View>();
  kit::Action shared = [](kit::Control&) {};
  auto a = std::make_shared<kit::Button>(kit::Rect{}, ButtonType::Radio);
  auto b = std::make_shared<kit::Button>(kit::Rect{}, ButtonType::Radio);
  auto c = std::make_shared<kit::Button>(kit::Rect{}, ButtonType::Radio);
  auto d = std::make_shared<kit::Button>(kit::Rect{}, ButtonType::Radio);
  a->setAction(shared);
  b->setAction(shared);
  left->addSubview(a);
  right->addSubview(b);
  left->addSubview(c);
  left->addSubview(d);
  a->performClick();
  b->performClick();
  c->performClick();
  d->performClick();
  for (const auto& radio : {a, b, c, d}) EXPECT_EQ(radio->state(), ControlStateValue::On);
}

TEST(Button, ArrowNeighbourIsTheNextRadioOfTheSameGroup) {
  RadioPane scene;
  // A push button between them belongs to no group and is stepped over.
  scene.pane->addSubview(std::make_shared<kit::Button>());
  // Added after the push button, so the pane's subviews run first[0], first[1], second[0],
  // second[1], the push button, third. third joins the first group through firstAction.
  auto third = std::make_shared<kit::Button>(kit::Rect{}, ButtonType::Radio);
  third->setAction(scene.firstAction);
  scene.pane->addSubview(third);
  const auto& first = scene.first;
  static const struct {
    const char* name;
    int from;
    int step;
    int expected;  // index into first + third, or -1 for none
  } cases[] = {
      {"forward", 0, 1, 1},
      // The second group's buttons lie between the first group's second and third.
      {"forward over another group", 1, 1, 2},
      {"backward over another group", 2, -1, 1},
      {"backward", 1, -1, 0},
      {"none before the first", 0, -1, -1},
      {"none after the last", 2, 1, -1},
  };
  // Row indexes refer to this array. A step of 1 looks later among the superview's subviews and -1
  // earlier, and the rows expect other groups' buttons to be skipped and null past either end.
  const std::shared_ptr<kit::Button> group[] = {first[0], first[1], third};
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    const auto neighbour = group[row.from]->neighbourInGroup(row.step);
    EXPECT_EQ(neighbour, row.expected < 0 ? nullptr : group[row.expected]);
  }
  EXPECT_EQ(std::make_shared<kit::Button>()->neighbourInGroup(1), nullptr) << "a button in no superview";
}

TEST(Button, PlainTitleReplacesAnAttributedOne) {
  kit::Button button;
  kit::AttributedString connected("Connected", kit::TextAttributes{kit::Font::systemFontOfSize(13, kit::FontWeight::Medium),
                                                                   kit::Color::systemGreenColor(), std::nullopt, 0});
  // Setting the attributed title also sets title to its plain string. A plain title set afterwards
  // leaves the attributed one empty.
  button.setAttributedTitle(connected);
  EXPECT_EQ(button.title(), "Connected");
  EXPECT_EQ(button.attributedTitle(), connected);
  button.setTitle("Connect");
  EXPECT_EQ(button.title(), "Connect");
  EXPECT_TRUE(button.attributedTitle().empty());
}

TEST(AttributedString, AddAttributesCoversEveryRunAndKeepsTheOthers) {
  // The first run carries a font and white colour with no paragraph style. The appended run sets
  // only a 1.5 baseline offset, so the text holds two runs.
  kit::AttributedString text("1:02", kit::TextAttributes{kit::Font::monospacedDigitSystemFontOfSize(12), kit::Color::whiteColor(), {}, 0});
  text.append(kit::AttributedString(" / ", kit::TextAttributes{{}, {}, {}, 1.5}));
  // Sets only a centred paragraph style. Every run is expected to gain it while fonts, colours and
  // the second run's 1.5 baseline offset survive, even though this value's own offset is 0.
  text.addAttributes(kit::TextAttributes{{}, {}, kit::ParagraphStyle{kit::TextAlignment::Center}, 0});
  EXPECT_EQ(text.string(), "1:02 / ");
  ASSERT_EQ(text.runs().size(), 2u);
  for (const auto& run : text.runs()) EXPECT_EQ(run.attributes.paragraphStyle->alignment, kit::TextAlignment::Center);
  EXPECT_EQ(text.runs()[0].attributes.foregroundColor, kit::Color::whiteColor());
  EXPECT_TRUE(text.runs()[0].attributes.font->monospacedDigits);
  EXPECT_EQ(text.runs()[1].attributes.baselineOffset, 1.5);
}

}  // namespace
