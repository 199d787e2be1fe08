/*
 * Tests the program's update check: fetching the update beacon, judging its XML against the
 * installed version and the system release, and what finishing a check does. The UpdateCheck
 * fixture fakes release 13 with FakeOSRelease and serves scripted answers through AppWorld's web.
 * check() feeds one answer to AppDelegate::handleUpdateBeaconResponse and waits on the fake clock
 * for its main-queue completion. The verdict lands in program-wide globals for the network error,
 * success, availability, latest version and notes, so resetUpdateValues clears them between table
 * rows and outcome() reads them back. Later tests go through AppDelegate's checkForUpdates,
 * finishUpdateCheck and setUpAtLaunch, with SettingsSceneProbe standing in for the settings scene.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/AppDelegate.h"
#include "app/Global/Global.h"
#include "kit/appkit/Storyboard.h"
#include "kit/appkit/Window.h"
#include "kit/foundation/RunLoop.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/net/URLSession.h"
#include "support/HostileXML.h"
#include "support/AppWorld.h"
#include "support/FakeOSRelease.h"

namespace {

using testsupport::repeated;

using testsupport::ScriptedTransport;
using zentrel::AppDelegate;

// The reset value of the notes; an expected outcome that still shows it means the answer wrote no
// notes.
constexpr const char* bullet = "\u2022 ";

// Builds a well-formed beacon with each field written verbatim, so tests can put spaces, entities
// or invalid bytes straight into the XML.
std::string beacon(const std::string& latest, const std::string& minDeployment, const std::string& notes) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<app>\n  <latestVersion>" + latest +
         "</latestVersion>\n  <minDeployment>" + minDeployment + "</minDeployment>\n  <releaseNotes>" + notes +
         "</releaseNotes>\n</app>\n";
}

// Checks write these globals and do not clear them first, so each table row starts from here.
// "0.0.0" and a lone bullet mark values that no answer wrote.
void resetUpdateValues() {
  zentrel::updateCheckNetworkError = false;
  zentrel::updateCheckSucceeded = false;
  zentrel::updateAvailable = false;
  zentrel::latestVersion.store("0.0.0");
  zentrel::latestReleaseNotes.store(bullet);
}

struct Outcome {
  bool networkError;
  bool succeeded;
  bool available;
  std::string latestVersion;
  std::string releaseNotes;
};

// A desktop on release 13 with a scripted web.
class UpdateCheck : public ::testing::Test {
 protected:
  // Sends the beacon request the way a check does, with `installed` as the installed version
  // number, and runs the main queue until the check's completion has run there.
  void check(std::optional<std::int64_t> installed) {
    bool completed = false;
    // The session's completion hands its data, response and error over unchanged, together with
    // the installed version. The handler's own completion marks the check done and must run on the
    // main thread.
    session.dataTaskWithURL(beaconURL(), [&completed, installed](auto data, auto response, auto error) {
             AppDelegate::handleUpdateBeaconResponse(
                 std::move(data), std::move(response), std::move(error),
                 [&completed] {
                   EXPECT_TRUE(kit::isMainThread());
                   completed = true;
                 },
                 installed);
           })
        ->resume();
    // runUntil drives the fake clock until completed is true, and returns false if the completion
    // never ran.
    ASSERT_TRUE(world.time.runUntil([&] { return completed; }));
  }

  static kit::URL beaconURL() { return *kit::URL::URLWithString(zentrel::updateBeaconURL()); }

  // Reads the five globals in the order of Outcome's fields.
  static Outcome outcome() {
    return {zentrel::updateCheckNetworkError, zentrel::updateCheckSucceeded, zentrel::updateAvailable,
            zentrel::latestVersion.load(), zentrel::latestReleaseNotes.load()};
  }

  // The fake release gives VERSION_ID 13, the system version that minDeployment is compared with.
  testsupport::FakeOSRelease system{"NAME=\"Test\"\nVERSION_ID=\"13\"\n"};
  testsupport::AppWorld world;
  kit::URLSession session;
};

void expectOutcome(const Outcome& actual, const Outcome& expected) {
  EXPECT_EQ(actual.networkError, expected.networkError);
  EXPECT_EQ(actual.succeeded, expected.succeeded);
  EXPECT_EQ(actual.available, expected.available);
  EXPECT_EQ(actual.latestVersion, expected.latestVersion);
  EXPECT_EQ(actual.releaseNotes, expected.releaseNotes);
}

TEST_F(UpdateCheck, DecidesFromTheAnswerTheInstalledVersionAndTheSystem) {
  // installed is given with its dots already removed, and latestVersion is turned into a whole
  // number the same way. So "1.5" becomes 15 and loses to 142, while "2.1.3" becomes 213 and beats
  // 210. Release notes are kept only when an update is offered; otherwise the bullet stays.
  const std::string url = zentrel::updateBeaconURL();
  // Wraps a body in a 200 answer that comes from the beacon URL itself.
  const auto ok = [&](const std::string& body) { return ScriptedTransport::answer(url, 200, body); };
  // A document built with laughingDoctype whose latestVersion is an entity reference. The expected
  // outcome stores "&lol9;" as written, so the entity is not expanded.
  const std::string laughs = testsupport::laughingDoctype("app") + "<app><latestVersion>&lol9;</latestVersion><minDeployment>13</minDeployment></app>";

  const struct {
    const char* name;
    std::optional<std::int64_t> installed;
    kit::URLTransportResult answer;
    Outcome expected;
  } cases[] = {
      {"newer version", 200, ok(beacon("2.0.1", "13.0", "Fixes.")), {false, true, true, "2.0.1", "Fixes."}},
      // Whole numbers made by deleting the dots, not version parts.
      {"1.5 is not newer than 1.4.2", 142, ok(beacon("1.5", "13.0", "n")), {false, true, false, "1.5", bullet}},
      {"2.10 is older than 2.1.3", 213, ok(beacon("2.10", "13.0", "n")), {false, true, false, "2.10", bullet}},
      {"2.1.3 is newer than 2.10", 210, ok(beacon("2.1.3", "13.0", "n")), {false, true, true, "2.1.3", "n"}},
      {"equal versions", 201, ok(beacon("2.0.1", "13.0", "n")), {false, true, false, "2.0.1", bullet}},
      {"installed version unknown", std::nullopt, ok(beacon("2.0.1", "13.0", "n")),
       {false, true, false, "2.0.1", bullet}},
      {"latest version not digits", 100, ok(beacon("2.0.1-beta", "13.0", "n")),
       {false, true, false, "2.0.1-beta", bullet}},
      {"latest version with white space", 100, ok(beacon(" 2.0.1", "13.0", "n")),
       {false, true, false, " 2.0.1", bullet}},
      {"latest version beyond a whole number", 100, ok(beacon("99999999999999999999", "13", "n")),
       {false, true, false, "99999999999999999999", bullet}},
      // Only the whole-number part of minDeployment counts.
      {"minDeployment 13.9 on 13", 100, ok(beacon("2.0.1", "13.9", "n")), {false, true, true, "2.0.1", "n"}},
      {"minDeployment 14 on 13", 100, ok(beacon("2.0.1", "14", "n")), {false, true, false, "2.0.1", bullet}},
      {"minDeployment below zero", 100, ok(beacon("2.0.1", "-1", "n")), {false, true, true, "2.0.1", "n"}},
      {"minDeployment missing", 100,
       ok("<app><latestVersion>2.0.1</latestVersion><releaseNotes>n</releaseNotes></app>"),
       {false, true, false, "2.0.1", bullet}},
      {"minDeployment repeated", 100,
       ok("<app><latestVersion>2.0.1</latestVersion><minDeployment>1</minDeployment>"
          "<minDeployment>1</minDeployment></app>"),
       {false, true, false, "2.0.1", bullet}},
      {"minDeployment not a number", 100, ok(beacon("2.0.1", "thirteen", "n")), {false, true, false, "2.0.1", bullet}},
      {"minDeployment with white space", 100, ok(beacon("2.0.1", " 13", "n")), {false, true, false, "2.0.1", bullet}},
      {"minDeployment infinite", 100, ok(beacon("2.0.1", "-inf", "n")), {false, true, false, "2.0.1", bullet}},
      {"minDeployment not a number (nan)", 100, ok(beacon("2.0.1", "nan", "n")),
       {false, true, false, "2.0.1", bullet}},
      {"minDeployment beyond a whole number", 100, ok(beacon("2.0.1", "-1e19", "n")),
       {false, true, false, "2.0.1", bullet}},
      {"minDeployment at the edge of a whole number", 100, ok(beacon("2.0.1", "9.3e18", "n")),
       {false, true, false, "2.0.1", bullet}},
      // Statuses: only 200 to 299 count as success.
      {"status 204 without a body", 100, ScriptedTransport::answer(url, 204, ""), {false, true, false, "0.0.0", bullet}},
      {"status 299", 100, ScriptedTransport::answer(url, 299, beacon("2.0.1", "13", "n")),
       {false, true, true, "2.0.1", "n"}},
      {"status 300", 100, ScriptedTransport::answer(url, 300, beacon("2.0.1", "13", "n")),
       {false, false, false, "0.0.0", bullet}},
      {"status 404", 100, ScriptedTransport::answer(url, 404, "not found"), {false, false, false, "0.0.0", bullet}},
      {"status 500", 100, ScriptedTransport::answer(url, 500, beacon("2.0.1", "13", "n")),
       {false, false, false, "0.0.0", bullet}},
      {"transport error", 100, ScriptedTransport::failure(kit::URLErrorCode::cannotFindHost),
       {true, false, false, "0.0.0", bullet}},
      {"time-out", 100, ScriptedTransport::failure(kit::URLErrorCode::timedOut), {true, false, false, "0.0.0", bullet}},
      {"not an HTTP response", 100, kit::URLTransportResult{std::vector<std::uint8_t>{'<', 'a', '/', '>'}, {}, {}},
       {false, false, false, "0.0.0", bullet}},
      // Beacons that are not.
      {"malformed", 100, ok("<app><latestVersion>2.0.1</latestVersion>"), {false, true, false, "0.0.0", bullet}},
      {"wrong root", 100, ok("<beacon><latestVersion>2.0.1</latestVersion><minDeployment>13</minDeployment></beacon>"),
       {false, true, false, "0.0.0", bullet}},
      {"latestVersion repeated", 100,
       ok("<app><latestVersion>2.0.1</latestVersion><latestVersion>3.0</latestVersion>"
          "<minDeployment>13</minDeployment></app>"),
       {false, true, false, "0.0.0", bullet}},
      {"latestVersion empty", 100, ok(beacon("", "13", "n")), {false, true, false, "0.0.0", bullet}},
      // Release notes: the offer stands without them.
      {"releaseNotes missing", 100,
       ok("<app><latestVersion>2.0.1</latestVersion><minDeployment>13</minDeployment></app>"),
       {false, true, true, "2.0.1", bullet}},
      {"releaseNotes repeated", 100,
       ok("<app><latestVersion>2.0.1</latestVersion><minDeployment>13</minDeployment>"
          "<releaseNotes>a</releaseNotes><releaseNotes>b</releaseNotes></app>"),
       {false, true, true, "2.0.1", bullet}},
      {"releaseNotes empty", 100, ok(beacon("2.0.1", "13", "")), {false, true, true, "2.0.1", bullet}},
      {"releaseNotes as they stand", 100, ok(beacon("2.0.1", "13", "\n  \u2022 Faster &amp; smaller\n")),
       {false, true, true, "2.0.1", "\n  \u2022 Faster & smaller\n"}},
      {"releaseNotes with invalid UTF-8", 100, ok(beacon("2.0.1", "13", "caf\xE9")),
       {false, true, true, "2.0.1", "caf\uFFFD"}},
      // Hostile beacons.
      {"huge", 100, ok(beacon("2.0.1", "13", std::string(2 * 1024 * 1024, 'x'))),
       {false, true, false, "0.0.0", bullet}},
      {"deeply nested", 100,
       ok("<app>" + repeated("<a>", 100000) + repeated("</a>", 100000) +
          "<latestVersion>2.0.1</latestVersion><minDeployment>13</minDeployment></app>"),
       {false, true, false, "0.0.0", bullet}},
      {"entity-laden", 100, ok(laughs), {false, true, false, "&lol9;", bullet}},
      {"plain http from another host", 100,
       ScriptedTransport::answer("http://www.example.org/zentrel/dist/zentrel-update-beacon.xml", 200,
                                 beacon("2.0.1", "13", "n")),
       {false, false, false, "0.0.0", bullet}},
      {"plain http from the loopback interface", 100,
       ScriptedTransport::answer("http://127.0.0.1:8080/zentrel-update-beacon.xml", 200, beacon("2.0.1", "13", "n")),
       {false, true, true, "2.0.1", "n"}},
  };
  // Reading the table: a status from 200 to 299 sets succeeded even when the body is no beacon,
  // but only a valid beacon writes latestVersion. A non-HTTP response sets no flag at all, not
  // even the network error. An offer needs a newer version and a minDeployment of at most 13,
  // whose text must read as a number with no spaces and fit a 64-bit integer. So " 13", "nan",
  // "-inf", -1e19 and 9.3e18, which lies past about 9.22e18, all withhold the offer. Huge or
  // deeply nested documents write nothing.
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    resetUpdateValues();
    // An answer's own URL may differ from the URL scripted here, as in the two plain-http rows,
    // and the outcome follows the answer's URL.
    world.web.script(url, row.answer);
    check(row.installed);
    expectOutcome(outcome(), row.expected);
  }
}

// A transport error says nothing of the server, so the last status verdict stands.
TEST_F(UpdateCheck, ATransportErrorKeepsTheLastStatusVerdict) {
  // A 200 with an empty body marks success without writing a version.
  world.web.script(zentrel::updateBeaconURL(), ScriptedTransport::answer(zentrel::updateBeaconURL(), 200, ""));
  check(100);
  ASSERT_TRUE(zentrel::updateCheckSucceeded);
  world.web.script(zentrel::updateBeaconURL(), ScriptedTransport::failure(kit::URLErrorCode::timedOut));
  check(100);
  EXPECT_TRUE(zentrel::updateCheckNetworkError);
  EXPECT_TRUE(zentrel::updateCheckSucceeded);
  // The next answer clears the network error.
  world.web.script(zentrel::updateBeaconURL(), ScriptedTransport::answer(zentrel::updateBeaconURL(), 404, ""));
  check(100);
  EXPECT_FALSE(zentrel::updateCheckNetworkError);
  EXPECT_FALSE(zentrel::updateCheckSucceeded);
}

// Once a newer version is known it stays known; a later beacon still replaces the version text.
TEST_F(UpdateCheck, AnAvailableUpdateStaysAvailable) {
  const std::string url = zentrel::updateBeaconURL();
  world.web.script(url, ScriptedTransport::answer(url, 200, beacon("2.0.1", "13", "New.")));
  check(100);
  ASSERT_TRUE(zentrel::updateAvailable);
  // 1.0.0 is not newer than the installed 100, so this beacon writes its version but not its
  // notes, and it leaves availability set.
  world.web.script(url, ScriptedTransport::answer(url, 200, beacon("1.0.0", "13", "Old.")));
  check(100);
  EXPECT_TRUE(zentrel::updateAvailable);
  EXPECT_EQ(zentrel::latestVersion.load(), "1.0.0");
  EXPECT_EQ(zentrel::latestReleaseNotes.load(), "New.");
  world.web.script(url, ScriptedTransport::failure(kit::URLErrorCode::timedOut));
  check(100);
  EXPECT_TRUE(zentrel::updateAvailable);
}

// The whole check: the bundle's version (1.0.0), one GET of the beacon, and a completion on the
// main queue that sees every value the answer wrote.
TEST_F(UpdateCheck, CheckForUpdatesAsksTheBeaconOnceAndCompletesOnTheMainQueue) {
  const std::string url = zentrel::updateBeaconURL();
  world.web.script(url, ScriptedTransport::answer(url, 200, beacon("1.0.1", "13", "Small fixes.")));
  bool completed = false;
  // Against the bundle's version, 1.0.1 makes 101 over 100, so the update is offered.
  auto delegate = std::make_shared<AppDelegate>();
  delegate->checkForUpdates([&] {
    EXPECT_TRUE(kit::isMainThread());
    EXPECT_TRUE(zentrel::updateCheckSucceeded);
    EXPECT_TRUE(zentrel::updateAvailable);
    EXPECT_EQ(zentrel::latestVersion.load(), "1.0.1");
    EXPECT_EQ(zentrel::latestReleaseNotes.load(), "Small fixes.");
    completed = true;
  });
  // The completion does not run inside checkForUpdates itself; it waits for the clock.
  EXPECT_FALSE(completed);
  ASSERT_TRUE(world.time.runUntil([&] { return completed; }));
  const auto requests = world.web.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].url.absoluteString(), url);
  EXPECT_EQ(requests[0].httpMethod, "GET");
  EXPECT_FALSE(requests[0].timeoutInterval);  // the session's default of 60 s
}

TEST_F(UpdateCheck, TheBeaconAndTheArchivesLieOnTheMakersHostOverHttps) {
  const auto beaconAddress = kit::URL::URLWithString(zentrel::updateBeaconURL());
  ASSERT_TRUE(beaconAddress);
  EXPECT_EQ(beaconAddress->scheme(), "https");
  EXPECT_TRUE(zentrel::updateBeaconURL().ends_with("/zentrel/dist/zentrel-update-beacon.xml"));
  EXPECT_TRUE(zentrel::updateDownloadBaseURL().ends_with("/zentrel/dist/"));

  // The archive name is "Zentrel_" plus the version plus ".zip" under the download base, and a
  // version with a space gives no URL.
  const auto archive = zentrel::updateArchiveURL("2.0.1");
  ASSERT_TRUE(archive);
  EXPECT_EQ(archive->absoluteString(), zentrel::updateDownloadBaseURL() + "Zentrel_2.0.1.zip");
  EXPECT_EQ(archive->host(), beaconAddress->host());
  EXPECT_FALSE(zentrel::updateArchiveURL("2.0 beta"));
}

// The end-to-end tests serve their own beacon; plain http is taken from the loopback interface only.
TEST_F(UpdateCheck, TheEnvironmentMayPointTheCheckAtAnotherBeacon) {
  static const struct {
    const char* url;
    bool succeeded;
  } cases[] = {
      {"http://127.0.0.1:8080/zentrel-update-beacon.xml", true},
      {"http://localhost:8080/zentrel-update-beacon.xml", true},
      {"https://updates.example.net/zentrel-update-beacon.xml", true},
      {"http://updates.example.net/zentrel-update-beacon.xml", false},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.url);
    resetUpdateValues();
    // Set before checkForUpdates, which must request this URL, and unset afterwards so later tests
    // use the built-in beacon.
    setenv("ZENTREL_UPDATE_BEACON_URL", row.url, 1);
    world.web.script(row.url, ScriptedTransport::answer(row.url, 200, beacon("1.0.1", "13", "n")));
    bool completed = false;
    std::make_shared<AppDelegate>()->checkForUpdates([&] { completed = true; });
    ASSERT_TRUE(world.time.runUntil([&] { return completed; }));
    unsetenv("ZENTREL_UPDATE_BEACON_URL");
    EXPECT_EQ(world.web.requests().back().url.absoluteString(), row.url);
    EXPECT_EQ(zentrel::updateCheckSucceeded, row.succeeded);
    // Availability follows success here because each served beacon offers 1.0.1 against the
    // bundle's 1.0.0.
    EXPECT_EQ(zentrel::updateAvailable, row.succeeded);
  }
}

// The settings scene, replaced by one that counts its instances and notes whether the Updates tab
// was asked for when it loaded.
struct SettingsSceneProbe {
  SettingsSceneProbe() {
    // Replaces the storyboard's factory for the settings scene. It records
    // openSettingsOnUpdatesTab at the moment the scene is instantiated, which shows whether the
    // flag was set before the settings opened.
    kit::Storyboard::registerScene("Zentrel", "Settings Window Controller", [this] {
      ++instances;
      openedOnUpdatesTab = zentrel::openSettingsOnUpdatesTab;
      auto controller = std::make_shared<kit::WindowController>();
      // A plain window is enough for the scene to open.
      controller->setWindowBuilder([](kit::WindowController&) { return std::make_shared<kit::Window>(); });
      return controller;
    });
  }
  int instances = 0;
  bool openedOnUpdatesTab = false;
};

TEST_F(UpdateCheck, FinishingOpensSettingsOnlyForAnAvailableUpdateThatMayOpenThem) {
  static const struct {
    bool automaticallyOpen;
    bool available;
    bool opens;
  } cases[] = {
      {true, true, true},
      {false, true, false},
      {true, false, false},
      {false, false, false},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(testing::Message() << "automatically open " << row.automaticallyOpen << ", available " << row.available);
    SettingsSceneProbe settings;
    auto& defaults = kit::UserDefaults::standard();
    defaults.setBool(row.automaticallyOpen, "automaticallyOpenUpdatesTab");
    // An old date that finishUpdateCheck must overwrite with the current time.
    defaults.setDate(kit::Date(1000), "lastUpdateCheckDateTime");
    zentrel::updateAvailable = row.available;
    zentrel::openSettingsOnUpdatesTab = false;
    // Advances the clock 60 s before finishing, so the stored date must come from the clock at
    // that moment.
    world.time.runFor(60);

    // Opens the settings only when both the automatic-open setting and updateAvailable are true,
    // and stores the date of the check in every row.
    std::make_shared<AppDelegate>()->finishUpdateCheck();

    EXPECT_EQ(settings.instances, row.opens ? 1 : 0);
    EXPECT_EQ(settings.openedOnUpdatesTab, row.opens);
    EXPECT_EQ(zentrel::openSettingsOnUpdatesTab, row.opens);
    EXPECT_EQ(defaults.dateForKey("lastUpdateCheckDateTime"), kit::Date(world.time.now()));
  }
}

// A launch more than a week after the last check asks the beacon and, with a newer version,
// opens the settings on the Updates tab and stores the date; a failed check stores it as well.
TEST_F(UpdateCheck, TheLaunchCheckStoresItsDateWhateverTheAnswer) {
  static const struct {
    const char* name;
    bool offers;
  } cases[] = {{"newer version", true}, {"no network", false}};
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    resetUpdateValues();
    SettingsSceneProbe settings;
    const std::string url = zentrel::updateBeaconURL();
    world.web.script(url, row.offers ? ScriptedTransport::answer(url, 200, beacon("1.0.1", "13", "n"))
                                     : ScriptedTransport::failure(kit::URLErrorCode::cannotFindHost));
    auto& defaults = kit::UserDefaults::standard();
    // Eight days is 691,200 s before now, beyond the week after which a launch checks again.
    const kit::Date eightDaysAgo(world.time.now() - 8 * 86400);
    defaults.setDate(eightDaysAgo, "lastUpdateCheckDateTime");

    auto delegate = std::make_shared<AppDelegate>();
    delegate->setUpAtLaunch();
    // setUpAtLaunch takes no completion, so the test waits until the stored date changes.
    ASSERT_TRUE(world.time.runUntil([&] { return defaults.dateForKey("lastUpdateCheckDateTime") != eightDaysAgo; }));
    EXPECT_EQ(defaults.dateForKey("lastUpdateCheckDateTime"), kit::Date(world.time.now()));
    EXPECT_EQ(settings.instances, row.offers ? 1 : 0);
  }
}

}  // namespace
