/*
 * Tables the four web calls against each kind of answer. For each, it checks what the call does to
 * the shared flags, whether it triggers a token refresh, and whether its completion runs once on
 * the main thread. Helpers map a call to its function and URL and an answer kind to a scripted
 * transport result, and every row runs from both values of the flags. Further tables check how the
 * playing answer sets the track, artist and album identifiers, which bodies fail to decode, and
 * what each request sends.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/Global/Global.h"
#include "kit/foundation/RunLoop.h"
#include "support/WebAPIWorld.h"

namespace {

using testsupport::ScriptedTransport;
using testsupport::WebAPIWorld;

// The four calls under test and the kinds of answer the scripted transport can give them.
enum class Call { connectionCheck, currentlyPlaying, trackSaved, toggleSaved };
enum class Answer { transportError, notHTTP, status200, status204, status401, status403, status429, status500 };
// What an answer does to a Bool of the shared state.
enum class Change { kept, setTrue, setFalse, flipped };

// Both URLs end in ids=T1 because each case stores T1 as the current track before calling.
constexpr const char* savedURL = "https://api.test/v1/me/tracks/contains?ids=T1";
constexpr const char* libraryURL = "https://api.test/v1/me/tracks?ids=T1";

// Forwards to the call's function with the completion; the switch covers every enumerator, so each
// value reaches a call.
void call(Call which, std::function<void()> completion) {
  switch (which) {
    case Call::connectionCheck: return zentrel::checkWebAPIConnection(std::move(completion));
    case Call::currentlyPlaying: return zentrel::fetchCurrentlyPlaying(std::move(completion));
    case Call::trackSaved: return zentrel::checkTrackSaved(std::move(completion));
    case Call::toggleSaved: return zentrel::toggleTrackSaved(std::move(completion));
  }
}

std::string urlOf(Call which) {
  switch (which) {
    case Call::connectionCheck:
    // The check and the playing fetch both use the player URL, so one scripted answer serves
    // either.
    case Call::currentlyPlaying: return WebAPIWorld::playerURL;
    case Call::trackSaved: return savedURL;
    case Call::toggleSaved: return libraryURL;
  }
  return {};
}

kit::URLTransportResult resultOf(Answer answer, const std::string& url, const std::string& body) {
  switch (answer) {
    case Answer::transportError: return ScriptedTransport::failure(kit::URLErrorCode::networkConnectionLost);
    // A result carrying the body but no HTTP response, so the call sees data without a status.
    case Answer::notHTTP: {
      kit::URLTransportResult result;
      result.data = std::vector<std::uint8_t>(body.begin(), body.end());
      return result;
    }
    case Answer::status200: return ScriptedTransport::answer(url, 200, body);
    // A 204 always has an empty body, whatever the row gives.
    case Answer::status204: return ScriptedTransport::answer(url, 204, "");
    case Answer::status401: return ScriptedTransport::answer(url, 401, body);
    case Answer::status403: return ScriptedTransport::answer(url, 403, body);
    case Answer::status429: return ScriptedTransport::answer(url, 429, body);
    case Answer::status500: return ScriptedTransport::answer(url, 500, body);
  }
  return {};
}

// Turns a row's expected change into the flag's value after the call, e.g. flipped from true gives
// false and kept from false gives false.
bool after(Change change, bool before) {
  switch (change) {
    case Change::kept: return before;
    case Change::setTrue: return true;
    case Change::setFalse: return false;
    case Change::flipped: return !before;
  }
  return before;
}

// Two artists and an album; the first artist's id is the one the playing fetch keeps.
const std::string playing = R"({"item":{"id":"T2","artists":[{"id":"AR1"},{"id":"AR2"}],"album":{"id":"AL1"}}})";

// The answer table of the four calls; each row runs from both values of every Bool it names.
TEST(WebAPIAnswers, EachCallHandlesEachKindOfAnswer) {
  using enum Change;
  // connected, networkError and saved are the expected changes to the three flags, refreshes says
  // whether a request went to the token URL, and completes whether the completion ran once. A
  // transport error or non-HTTP answer to the check or playing fetch marks the network error and
  // clears saved. The saved check counts as saved only for the exact body "[ true ]". Any toggle
  // status other than 200 and 429 clears saved and refreshes.
  static const struct {
    const char* name;
    Call call;
    Answer answer;
    std::string body;
    Change connected;
    Change networkError;
    Change saved;
    bool refreshes;
    bool completes;
  } cases[] = {
      {"check: transport error", Call::connectionCheck, Answer::transportError, "", setFalse, setTrue, setFalse, false, true},
      {"check: not HTTP", Call::connectionCheck, Answer::notHTTP, "{}", setFalse, setTrue, setFalse, false, true},
      {"check: 200", Call::connectionCheck, Answer::status200, "{}", setTrue, kept, kept, false, true},
      {"check: 204", Call::connectionCheck, Answer::status204, "", setTrue, kept, kept, false, true},
      {"check: 401", Call::connectionCheck, Answer::status401, "", setFalse, kept, kept, true, true},
      {"check: 403", Call::connectionCheck, Answer::status403, "", setFalse, kept, kept, true, true},
      {"check: 500", Call::connectionCheck, Answer::status500, "", setFalse, kept, kept, true, true},
      // Too many requests: the token is fine and what the surfaces show stays.
      {"check: 429", Call::connectionCheck, Answer::status429, "", kept, kept, kept, false, true},

      {"playing: transport error", Call::currentlyPlaying, Answer::transportError, "", setFalse, setTrue, setFalse, false, false},
      {"playing: not HTTP", Call::currentlyPlaying, Answer::notHTTP, playing, setFalse, setTrue, setFalse, false, false},
      {"playing: 200", Call::currentlyPlaying, Answer::status200, playing, kept, kept, kept, false, true},
      {"playing: 200 that does not decode", Call::currentlyPlaying, Answer::status200, R"({"item":{"id":5}})", kept, kept, kept, false, false},
      {"playing: 200 with no body", Call::currentlyPlaying, Answer::status200, "", kept, kept, kept, false, false},
      {"playing: 204", Call::currentlyPlaying, Answer::status204, "", kept, kept, kept, false, false},
      {"playing: 401", Call::currentlyPlaying, Answer::status401, "", kept, kept, kept, true, false},
      {"playing: 403", Call::currentlyPlaying, Answer::status403, "", kept, kept, kept, true, false},
      {"playing: 429", Call::currentlyPlaying, Answer::status429, "", kept, kept, kept, false, false},

      {"saved: transport error", Call::trackSaved, Answer::transportError, "", kept, kept, kept, false, false},
      {"saved: not HTTP", Call::trackSaved, Answer::notHTTP, "[ true ]", kept, kept, kept, false, false},
      {"saved: 200 saved", Call::trackSaved, Answer::status200, "[ true ]", kept, kept, setTrue, false, true},
      {"saved: 200 without the spaces", Call::trackSaved, Answer::status200, "[true]", kept, kept, setFalse, false, true},
      {"saved: 200 not saved", Call::trackSaved, Answer::status200, "[ false ]", kept, kept, setFalse, false, true},
      {"saved: 200 with no body", Call::trackSaved, Answer::status200, "", kept, kept, setFalse, false, true},
      {"saved: 204 is any other status", Call::trackSaved, Answer::status204, "", kept, kept, kept, true, false},
      {"saved: 401", Call::trackSaved, Answer::status401, "", kept, kept, kept, true, false},
      {"saved: 403", Call::trackSaved, Answer::status403, "", kept, kept, kept, true, false},
      {"saved: 429", Call::trackSaved, Answer::status429, "", kept, kept, kept, false, false},

      {"toggle: transport error", Call::toggleSaved, Answer::transportError, "", kept, kept, kept, false, false},
      {"toggle: not HTTP", Call::toggleSaved, Answer::notHTTP, "", kept, kept, kept, false, false},
      {"toggle: 200", Call::toggleSaved, Answer::status200, "", kept, kept, flipped, false, true},
      {"toggle: 204 is any other status", Call::toggleSaved, Answer::status204, "", kept, kept, setFalse, true, false},
      {"toggle: 401", Call::toggleSaved, Answer::status401, "", kept, kept, setFalse, true, false},
      {"toggle: 403", Call::toggleSaved, Answer::status403, "", kept, kept, setFalse, true, false},
      {"toggle: 429", Call::toggleSaved, Answer::status429, "", kept, kept, kept, false, false},
  };
  for (const auto& row : cases) {
    // Both starting values are tried, so a kept flag is told apart from one set to the same value.
    for (const bool before : {false, true}) {
      SCOPED_TRACE(std::string(row.name) + (before ? ", from true" : ", from false"));
      WebAPIWorld world;
      world.web.script(urlOf(row.call), resultOf(row.answer, urlOf(row.call), row.body));
      // Tokens and a current track are in place so that each call actually sends its request.
      zentrel::accessToken.store("A1");
      zentrel::refreshToken.store("R1");
      zentrel::currentTrackID.store("T1");
      zentrel::webAPIConnected = before;
      zentrel::webAPINetworkError = before;
      zentrel::trackSavedInLibrary = before;
      int completions = 0;
      bool completedOnMainThread = false;
      // Counts completions and records whether the last one ran on the main thread.
      call(row.call, [&] {
        ++completions;
        completedOnMainThread = kit::isMainThread();
      });
      world.settle();
      // Any request to the token URL means the call asked for a refresh.
      const bool refreshed = !world.requestsTo(WebAPIWorld::tokenURL).empty();
      // A refresh answered by nothing (the scripted web fails it) leaves the connection as the
      // call's answer set it.
      EXPECT_EQ(zentrel::webAPIConnected.load(), after(row.connected, before));
      EXPECT_EQ(zentrel::webAPINetworkError.load(), after(row.networkError, before));
      EXPECT_EQ(zentrel::trackSavedInLibrary.load(), after(row.saved, before));
      EXPECT_EQ(refreshed, row.refreshes);
      EXPECT_EQ(completions, row.completes ? 1 : 0);
      if (row.completes) {
        EXPECT_TRUE(completedOnMainThread);
      }
    }
  }
}

// When the answer has an item, all three identifiers are replaced together, and each missing or
// empty part becomes empty. An item without an id clears the track, and an empty or null artist
// list clears the artist. A null or missing item keeps all three.
TEST(WebAPIAnswers, CurrentlyPlayingSetsTheThreeIdentifiersTogether) {
  using Identifier = std::optional<std::string>;
  static const struct {
    const char* name;
    const char* body;
    Identifier track;
    Identifier artist;
    Identifier album;
  } cases[] = {
      {"item with two artists and an album", playing.c_str(), "T2", "AR1", "AL1"},
      {"item null keeps them", R"({"item":null,"is_playing":true})", "T0", "AR0", "AL0"},
      {"no item keeps them", R"({"device":{}})", "T0", "AR0", "AL0"},
      {"album missing", R"({"item":{"id":"T2","artists":[{"id":"AR1"}]}})", "T2", "AR1", std::nullopt},
      {"artists empty", R"({"item":{"id":"T2","artists":[],"album":{"id":"AL1"}}})", "T2", std::nullopt, "AL1"},
      {"artists null", R"({"item":{"id":"T2","artists":null,"album":{"id":"AL1"}}})", "T2", std::nullopt, "AL1"},
      {"extra keys anywhere",
       R"({"x":1,"item":{"id":"T2","name":"n","artists":[{"id":"AR1","name":"a"}],"album":{"id":"AL1","images":[]}}})",
       "T2", "AR1", "AL1"},
      {"item without an id", R"({"item":{"album":{"id":"AL1"}}})", std::nullopt, std::nullopt, "AL1"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    WebAPIWorld world;
    world.web.script(WebAPIWorld::playerURL, ScriptedTransport::answer(WebAPIWorld::playerURL, 200, row.body));
    zentrel::accessToken.store("A1");
    zentrel::currentTrackID.store("T0");
    zentrel::currentArtistID.store("AR0");
    zentrel::currentAlbumID.store("AL0");
    bool completed = false;
    // The completion runs for every row here, since each body decodes.
    zentrel::fetchCurrentlyPlaying([&completed] { completed = true; });
    world.settle();
    EXPECT_TRUE(completed);
    EXPECT_EQ(zentrel::currentTrackID.load(), row.track);
    EXPECT_EQ(zentrel::currentArtistID.load(), row.artist);
    EXPECT_EQ(zentrel::currentAlbumID.load(), row.album);
  }
}

// A body of the wrong shape, or one that is not complete JSON, leaves the track and skips the
// completion.
TEST(WebAPIAnswers, BodiesOfAnotherShapeDoNotDecode) {
  static const char* const bodies[] = {
      R"({"item":{"id":"T2","album":"AL1"}})",      // album not an object
      R"({"item":{"id":"T2","artists":{"id":"A"}}})",  // artists not a list
      R"({"item":{"id":"T2","artists":[null]}})",      // an artist that is null
      R"({"item":{"id":"T2","album":{"id":7}}})",      // an id that is a number
      R"({"item":"T2"})",
      R"([])",
      R"(null)",
      R"({"item":{"id":"T2")",
  };
  for (const char* body : bodies) {
    SCOPED_TRACE(body);
    WebAPIWorld world;
    world.web.script(WebAPIWorld::playerURL, ScriptedTransport::answer(WebAPIWorld::playerURL, 200, body));
    zentrel::accessToken.store("A1");
    zentrel::currentTrackID.store("T0");
    bool completed = false;
    zentrel::fetchCurrentlyPlaying([&completed] { completed = true; });
    world.settle();
    EXPECT_FALSE(completed);
    // The track stays T0 because a body that does not decode changes no identifier.
    EXPECT_EQ(zentrel::currentTrackID.load(), "T0");
  }
}

// Each request carries the same three headers in that order, a 60-second timeout and no body.
// Toggle chooses PUT to save when the track is not saved, and DELETE to remove it when it is.
TEST(WebAPIRequests, CarryTheTokenAndTheCurrentTrack) {
  static const struct {
    const char* name;
    Call call;
    std::optional<std::string> track;
    bool saved;
    const char* method;
    const char* url;
  } cases[] = {
      {"check", Call::connectionCheck, "T1", false, "GET", "https://api.test/v1/me/player"},
      {"playing", Call::currentlyPlaying, "T1", false, "GET", "https://api.test/v1/me/player"},
      {"saved", Call::trackSaved, "T1", false, "GET", "https://api.test/v1/me/tracks/contains?ids=T1"},
      {"saved without a track", Call::trackSaved, std::nullopt, false, "GET",
       "https://api.test/v1/me/tracks/contains?ids"},
      {"an identifier is encoded", Call::trackSaved, "a b&c", false, "GET",
       "https://api.test/v1/me/tracks/contains?ids=a%20b%26c"},
      {"save", Call::toggleSaved, "T1", false, "PUT", "https://api.test/v1/me/tracks?ids=T1"},
      {"remove", Call::toggleSaved, "T1", true, "DELETE", "https://api.test/v1/me/tracks?ids=T1"},
  };
  const std::vector<std::pair<std::string, std::string>> headers{
      {"Accept", "application/json"}, {"Content-Type", "application/json"}, {"Authorization", "Bearer A1"}};
  // With no current track the ids item has no value, giving ?ids; an identifier is
  // percent-encoded, so "a b&c" becomes a%20b%26c.
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    WebAPIWorld world;
    zentrel::accessToken.store("A1");
    zentrel::currentTrackID.store(row.track);
    zentrel::trackSavedInLibrary = row.saved;
    call(row.call, [] {});
    world.settle();
    const auto sent = world.requests();
    // Only the first request is checked, so the list must be non-empty before it is indexed.
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0].httpMethod, row.method);
    EXPECT_EQ(sent[0].url.absoluteString(), row.url);
    EXPECT_EQ(sent[0].allHTTPHeaderFields, headers);
    EXPECT_EQ(sent[0].timeoutInterval, 60);
    EXPECT_TRUE(sent[0].httpBody.empty());
  }
}

// No access token is stored in the fresh world, so no call sends anything or completes.
TEST(WebAPIRequests, WithoutAnAccessTokenNothingIsSent) {
  for (const auto which : {Call::connectionCheck, Call::currentlyPlaying, Call::trackSaved, Call::toggleSaved}) {
    WebAPIWorld world;
    bool completed = false;
    call(which, [&completed] { completed = true; });
    world.settle();
    EXPECT_TRUE(world.requests().empty());
    EXPECT_FALSE(completed);
  }
}

}  // namespace
