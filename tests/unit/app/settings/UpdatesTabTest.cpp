/*
 * Tests the Updates tab of the settings window against a scripted web transport. Each test scripts
 * the update beacon's answer, selects the tab to start a check, and waits until the expected
 * number of requests has been answered. It then checks the status message, its text attributes,
 * the offer row, the release notes and the download button. The fixture fakes an OS release of 13
 * before the world opens the settings window.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/Global/Global.h"
#include "app/ViewControllers/SettingsViewController.h"
#include "support/FakeOSRelease.h"
#include "unit/app/settings/SettingsWorld.h"

namespace {

using settingstest::SettingsWorld;
using testsupport::ScriptedTransport;

// The body carries the given latest version, a minimum deployment of 13.0 matching the faked
// release, and one line of notes.
std::string beacon(const std::string& latest) {
  return "<app><latestVersion>" + latest +
         "</latestVersion><minDeployment>13.0</minDeployment><releaseNotes>Faster bars.</releaseNotes></app>";
}

// A desktop on release 13 whose web serves the update beacon as each test scripts it.
class UpdatesTab : public ::testing::Test {
 protected:
  // Selects the Updates tab and waits until the check it started, if any, has shown its answer.
  void selectUpdates(std::size_t requestsExpected) {
    // Selecting General first means each call switches to Updates, even when Updates was already
    // selected before.
    settingstest::selectTab(*settings, "General");
    settingstest::selectTab(*settings, "Updates");
    // Waits for the running total of answered requests. The size check that follows makes sure no
    // extra request was made, and `runPending` lets the answer reach the views.
    ASSERT_TRUE(world.app.web.waitUntilAnswered(requestsExpected));
    EXPECT_EQ(world.app.web.requests().size(), requestsExpected);
    world.app.time.runPending();
  }

  std::string message() const { return settings->updatesStatusMessage.lock()->stringValue(); }
  std::optional<kit::TextAttributes> messageLook() const {
    const auto& runs = settings->updatesStatusMessage.lock()->attributedStringValue().runs();
    // No runs means the field keeps its own style, which the case table writes as nullopt.
    if (runs.empty()) return std::nullopt;
    return runs.front().attributes;
  }
  bool offerShown() const {
    // An offer counts as shown only when both the available row and the release notes are visible.
    return !settings->updateAvailableRow.lock()->isHidden() && !settings->releaseNotes.lock()->isHidden();
  }

  // Members are initialised in declaration order: the fake release first, then the world, then the
  // opened settings. This order lets the settings window see release 13.
  testsupport::FakeOSRelease system{"NAME=\"Test\"\nVERSION_ID=\"13\"\n"};
  SettingsWorld world;
  std::shared_ptr<zentrel::SettingsViewController> settings = world.openSettings();
};

// Builds 13-point system-font attributes with the given colour and weight, for comparison with the
// message's first run.
kit::TextAttributes look(kit::Color color, kit::FontWeight weight) {
  kit::TextAttributes attributes;
  attributes.font = kit::Font::systemFontOfSize(13, weight);
  attributes.foregroundColor = color;
  return attributes;
}

TEST_F(UpdatesTab, ShowsTheAnswerOfItsCheck) {
  const std::string url = zentrel::updateBeaconURL();
  const kit::TextAttributes problem = look(kit::Color::systemGrayColor(), kit::FontWeight::Regular);
  const struct {
    const char* name;
    kit::URLTransportResult answer;
    const char* message;
    std::optional<kit::TextAttributes> look;  // none: the field's own style
    bool offer;
  } cases[] = {
      {"no network", ScriptedTransport::failure(kit::URLErrorCode::cannotFindHost),
       "Unable to check for updates: No internet connection", problem, false},
      {"status 404", ScriptedTransport::answer(url, 404, "not here"),
       "An error was encountered while checking for updates.", problem, false},
      {"the latest version", ScriptedTransport::answer(url, 200, beacon("1.0.0")),
       "You are running the latest version of Zentrel.", std::nullopt, false},
      {"a newer version", ScriptedTransport::answer(url, 200, beacon("2.0.1")),
       "A newer version of Zentrel is available.", look(kit::Color::controlAccentColor(), kit::FontWeight::Medium), true},
  };
  ASSERT_TRUE(settings);
  std::size_t requests = 0;
  // All rows share one fixture, so the request total grows by one per row. The third row, for
  // example, waits for three answered requests.
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    world.app.web.script(url, row.answer);
    selectUpdates(++requests);
    EXPECT_EQ(settings->installedVersionLabel.lock()->stringValue(), "Installed version: 1.0.0");
    EXPECT_EQ(message(), row.message);
    EXPECT_EQ(messageLook(), row.look);
    EXPECT_EQ(offerShown(), row.offer);
  }
  // These are checked after the last row, so they reflect the 2.0.1 answer.
  EXPECT_EQ(settings->downloadButtonText.lock()->title(), "Download version 2.0.1");
  // The notes are shown after a "Release notes:" heading and two CRLF line breaks.
  EXPECT_EQ(settings->releaseNotes.lock()->stringValue(), "Release notes:\r\n\r\nFaster bars.");
}

TEST_F(UpdatesTab, AKnownUpdateIsOfferedAgainWithoutARequest) {
  ASSERT_TRUE(settings);
  world.app.web.script(zentrel::updateBeaconURL(), ScriptedTransport::answer(zentrel::updateBeaconURL(), 200, beacon("2.0.1")));
  selectUpdates(1);
  ASSERT_TRUE(offerShown());

  // The total is still 1, so the second selection reused the known update without asking the web
  // again.
  selectUpdates(1);
  EXPECT_EQ(world.app.web.requests().size(), 1u);
  EXPECT_TRUE(offerShown());
  EXPECT_EQ(message(), "A newer version of Zentrel is available.");
}

TEST_F(UpdatesTab, DownloadOpensTheArchiveInTheBrowser) {
  ASSERT_TRUE(settings);
  world.app.web.script(zentrel::updateBeaconURL(), ScriptedTransport::answer(zentrel::updateBeaconURL(), 200, beacon("2.0.1")));
  selectUpdates(1);
  settingstest::click(*settings->downloadButtonText.lock());
  ASSERT_EQ(world.app.workspace.openedURLs.size(), 1u);
  // The download address is the base URL followed by Zentrel_, the version and .zip.
  EXPECT_EQ(world.app.workspace.openedURLs.front(), zentrel::updateDownloadBaseURL() + "Zentrel_2.0.1.zip");
}

TEST_F(UpdatesTab, AVersionThatFormsNoAddressOpensNothing) {
  ASSERT_TRUE(settings);
  // Setting the globals directly stands for an update already known, so `selectUpdates(0)` expects
  // no request at all.
  zentrel::updateAvailable = true;
  // A version containing a space, which this test expects to give no download address.
  zentrel::latestVersion.store("2.0 final");
  selectUpdates(0);
  settingstest::click(*settings->downloadButtonText.lock());
  EXPECT_TRUE(world.app.workspace.openedURLs.empty());
}

}  // namespace

namespace {

// Notes of a megabyte (the beacon reader takes no more): all of them are there to read, inside the field's own rows.
TEST_F(UpdatesTab, VeryLongReleaseNotesScrollWholeInsideTheirField) {
  ASSERT_TRUE(settings);
  std::string notes;
  while (notes.size() < 1000000) notes += "Line " + std::to_string(notes.size()) + ": the bars are faster still.\n";
  world.app.web.script(zentrel::updateBeaconURL(),
                       ScriptedTransport::answer(zentrel::updateBeaconURL(), 200,
                                                 "<app><latestVersion>2.0.1</latestVersion><minDeployment>13.0</minDeployment>"
                                                 "<releaseNotes>" + notes + "</releaseNotes></app>"));
  // The frame is taken before the notes arrive, so the final check shows the field kept its size.
  const auto field = settings->releaseNotes.lock();
  const kit::Rect frame = field->frame();
  selectUpdates(1);
  ASSERT_TRUE(offerShown());
  EXPECT_TRUE(field->isScrollable());
  EXPECT_EQ(field->stringValue(), "Release notes:\r\n\r\n" + notes);
  EXPECT_EQ(field->frame(), frame);
}

}  // namespace
