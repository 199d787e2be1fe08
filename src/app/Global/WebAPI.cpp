#include <array>

#include "app/Global/Global.h"
#include "app/Global/RetryAfter.h"
#include "app/Global/SpotifyCurrentlyPlayingJSON.h"
#include "app/Global/WebAPIEndpoints.h"
#include "app/Global/WebAPIReconnectSchedule.h"
#include "app/Global/WebAPIRequestPacer.h"
#include "kit/foundation/Date.h"
#include "kit/foundation/DispatchQueue.h"
#include "kit/foundation/JSONDecoding.h"
#include "kit/net/URLSession.h"

namespace zentrel {
namespace {

using Body = std::optional<std::vector<std::uint8_t>>;
using Response = std::optional<kit::HTTPURLResponse>;
using Error = std::optional<kit::URLError>;
using Completion = std::function<void()>;
using AnswerHandler = void (*)(Body, Response, Error, Completion);

constexpr kit::TimeInterval requestTimeoutSeconds = 60;

constexpr int tooManyRequests = 429;

// The kinds of answer that the handlers tell apart. An answer without an HTTP head counts as a
// transport error. "Too many requests" says nothing about the token or the track: refreshing the
// token then would only add to the load, and what the surfaces show stays as it is.
enum Answer { transportError, status200, status204, otherStatus, rateLimited, answerKinds };

Answer kindOf(const Response& response, const Error& error) {
  if (error || !response) return transportError;
  if (response->statusCode() == 200) return status200;
  if (response->statusCode() == 204) return status204;
  if (response->statusCode() == tooManyRequests) return rateLimited;
  return otherStatus;
}

enum class Connected { unchanged, yes, no };
enum class Saved { unchanged, no, flipped, fromBody };

// What a handler does with one kind of answer, in this order: its writes to the shared values,
// the refresh, then the caller's completion on the main queue.
struct Reaction {
  Connected connected = Connected::unchanged;
  bool networkError = false;
  Saved saved = Saved::unchanged;
  bool readsCurrentlyPlaying = false;
  bool refreshes = false;
  bool completes = false;
};

using ReactionTable = std::array<Reaction, answerKinds>;

constexpr Reaction lostConnection{Connected::no, true, Saved::no, false, false, false};
constexpr Reaction nothing{};

constexpr Reaction onlyCompletes{Connected::unchanged, false, Saved::unchanged, false, false, true};

// Rows: transport error, 200, 204, any other status, 429.
constexpr ReactionTable connectionCheckReactions{{
    {Connected::no, true, Saved::no, false, false, true},
    {Connected::yes, false, Saved::unchanged, false, false, true},
    {Connected::yes, false, Saved::unchanged, false, false, true},
    {Connected::no, false, Saved::unchanged, false, true, true},
    onlyCompletes,
}};
constexpr ReactionTable currentlyPlayingReactions{{
    lostConnection,
    {Connected::unchanged, false, Saved::unchanged, true, false, true},
    nothing,
    {Connected::unchanged, false, Saved::unchanged, false, true, false},
    nothing,
}};
constexpr ReactionTable trackSavedReactions{{
    nothing,
    {Connected::unchanged, false, Saved::fromBody, false, false, true},
    {Connected::unchanged, false, Saved::unchanged, false, true, false},
    {Connected::unchanged, false, Saved::unchanged, false, true, false},
    nothing,
}};
constexpr ReactionTable toggleSavedReactions{{
    nothing,
    {Connected::unchanged, false, Saved::flipped, false, false, true},
    {Connected::unchanged, false, Saved::no, false, true, false},
    {Connected::unchanged, false, Saved::no, false, true, false},
    nothing,
}};

// The library answers exactly this, spaces included, for a saved track.
bool saysSaved(const Body& body) {
  static constexpr std::string_view saved = "[ true ]";
  return body && std::string_view(reinterpret_cast<const char*>(body->data()), body->size()) == saved;
}

// False when the body does not decode: then nothing changes and the caller hears nothing.
bool readCurrentlyPlaying(const Body& body) {
  if (!body) return false;
  const auto playing = kit::decodeJSON<SpotifyCurrentlyPlayingJSON>(*body);
  if (!playing) return false;
  if (const auto& item = playing->item) {
    currentTrackID.store(item->id);
    currentArtistID.store(item->artists && !item->artists->empty() ? item->artists->front().id : std::nullopt);
    currentAlbumID.store(item->album ? item->album->id : std::nullopt);
  }
  return true;
}

// For the log: the transport's words, which never hold the token.
std::string whyUnanswered(const Error& error) {
  return error ? error->localizedDescription : "an answer without an HTTP status";
}

void react(const ReactionTable& table, const Body& body, const Response& response, const Error& error,
           Completion completion) {
  const Reaction& reaction = table[kindOf(response, error)];
  if (reaction.connected != Connected::unchanged) webAPIConnected = reaction.connected == Connected::yes;
  if (reaction.networkError) {
    webAPINetworkError = true;
    // Nothing else would ever check the connection again in this run.
    WebAPIReconnectSchedule::shared().serviceUnreachable(whyUnanswered(error));
  }
  switch (reaction.saved) {
    case Saved::unchanged: break;
    case Saved::no: trackSavedInLibrary = false; break;
    case Saved::flipped: trackSavedInLibrary = !trackSavedInLibrary; break;
    case Saved::fromBody: trackSavedInLibrary = saysSaved(body); break;
  }
  if (reaction.readsCurrentlyPlaying && !readCurrentlyPlaying(body)) return;
  if (reaction.refreshes) refreshAccessToken();
  if (reaction.completes && completion) kit::DispatchQueue::main().async(std::move(completion));
}

void handleConnectionCheckResponse(Body body, Response response, Error error, Completion completion) {
  react(connectionCheckReactions, body, response, error, std::move(completion));
  if (kindOf(response, error) != transportError)
    WebAPIReconnectSchedule::shared().connectionCheckAnswered(response->statusCode());
}

void handleCurrentlyPlayingResponse(Body body, Response response, Error error, Completion completion) {
  react(currentlyPlayingReactions, body, response, error, std::move(completion));
}

void handleTrackSavedResponse(Body body, Response response, Error error, Completion completion) {
  react(trackSavedReactions, body, response, error, std::move(completion));
}

void handleToggleSavedResponse(Body body, Response response, Error error, Completion completion) {
  react(toggleSavedReactions, body, response, error, std::move(completion));
}

void honourRetryAfter(const Response& response) {
  if (!response || response->statusCode() != tooManyRequests) return;
  const auto header = response->valueForHTTPHeaderField("Retry-After");
  if (!header) return;
  if (const auto seconds = retryAfterSeconds(*header, kit::Date::now().timeIntervalSince1970()))
    WebAPIRequestPacer::shared().holdOff(*seconds);
}

// Builds the request from the shared values of this moment and sends it; without an access token
// nothing is sent and the completion never runs. The token travels only in its header. `settled`
// is told once the answer has been handled, whatever it was.
bool sendWebAPIRequest(const std::string& method, const kit::URLComponents& address, AnswerHandler handler,
                       Completion completion, Completion settled = {}) {
  const auto token = accessToken.load();
  if (!token) return false;
  auto url = kit::URL::URLWithString(address.string());
  if (!url) return false;
  kit::URLRequest request(std::move(*url));
  request.httpMethod = method;
  request.timeoutInterval = requestTimeoutSeconds;
  request.allHTTPHeaderFields = {
      {"Accept", "application/json"}, {"Content-Type", "application/json"}, {"Authorization", "Bearer " + *token}};
  request.carriesSecret = true;
  kit::URLSession::sharedSession()
      .dataTaskWithRequest(std::move(request), [handler, completion = std::move(completion),
                                                settled = std::move(settled)](Body body, Response response, Error error) {
        honourRetryAfter(response);
        handler(std::move(body), std::move(response), std::move(error), completion);
        if (settled) settled();
      })
      ->resume();
  return true;
}

// The library endpoint with "ids" = the current track, or "ids" alone when there is none.
kit::URLComponents libraryEndpoint(const std::string& path) {
  auto url = webAPIEndpoint(path);
  url.queryItems = std::vector<kit::URLQueryItem>{{"ids", currentTrackID.load()}};
  return url;
}

// Asks for a request of `kind`, shared with the other asks of that kind that wait with it; the
// request is built when it goes out, from the shared values of that moment.
void askPaced(WebAPIRequestKind kind, Completion completion, std::function<kit::URLComponents()> address,
              AnswerHandler handler) {
  WebAPIRequestPacer::shared().ask(kind, std::move(completion),
                                   [address = std::move(address), handler](Completion answered, Completion settled) {
                                     return sendWebAPIRequest("GET", address(), handler, std::move(answered),
                                                              std::move(settled));
                                   });
}

kit::URLComponents playerEndpoint() { return webAPIEndpoint("/v1/me/player"); }

void requestPlayerEndpoint(WebAPIRequestKind kind, Completion completion, AnswerHandler handler) {
  askPaced(kind, std::move(completion), playerEndpoint, handler);
}

}  // namespace

void checkWebAPIConnection(std::function<void()> completion) {
  requestPlayerEndpoint(WebAPIRequestKind::connectionCheck, std::move(completion), handleConnectionCheckResponse);
}

void fetchCurrentlyPlaying(std::function<void()> completion) {
  requestPlayerEndpoint(WebAPIRequestKind::currentlyPlaying, std::move(completion), handleCurrentlyPlayingResponse);
}

void checkTrackSaved(std::function<void()> completion) {
  askPaced(WebAPIRequestKind::trackSaved, std::move(completion), [] { return libraryEndpoint("/v1/me/tracks/contains"); },
           handleTrackSavedResponse);
}

// Each toggle changes the library, so toggles are never merged; they too wait out a Retry-After.
// The method is chosen when the request goes out.
void toggleTrackSaved(std::function<void()> completion) {
  WebAPIRequestPacer::shared().whenAllowed([completion = std::move(completion)] {
    sendWebAPIRequest(trackSavedInLibrary ? "DELETE" : "PUT", libraryEndpoint("/v1/me/tracks"),
                      handleToggleSavedResponse, completion);
  });
}

}  // namespace zentrel
