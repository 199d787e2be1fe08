/*
 * Keeps one entry per bus name. playerAppeared reads all properties, signals are applied through
 * CachedPlayer, and read answers are applied in received. read keeps at most one call per property
 * in flight, parking further requests in wanted and replaying them when the answer comes or a rest
 * ends. Changes gather in changedPlayers and are posted by one queued block per run-loop turn.
 * Every callback goes through whileAlive, so none acts once the cache is destroyed.
 */
#include "host/players/model/PlayerCache.h"

#include <array>

#include "host/players/model/PlayerFaultLog.h"
#include "kit/foundation/DispatchQueue.h"
#include "kit/foundation/RunLoop.h"

namespace zentrel::host {
namespace {

// The position is never announced, so it is read again whenever these change.
constexpr std::array positionMovers{std::string_view("Metadata"), std::string_view("PlaybackStatus"),
                                    std::string_view("Rate")};

// Captures a weak pointer to the shared cell that holds this, so a callback that outlives the
// cache finds it expired and does nothing.
template <typename Then>
auto whileAlive(const std::shared_ptr<PlayerCache*>& self, Then then) {
  return [weak = std::weak_ptr<PlayerCache*>(self), then = std::move(then)](auto&&... arguments) {
    if (const auto alive = weak.lock()) then(**alive, std::forward<decltype(arguments)>(arguments)...);
  };
}

}  // namespace

PlayerCache::PlayerCache(MprisTransport& transport, ChangeHandler changed)
    : transport(transport), changed(std::move(changed)), self(std::make_shared<PlayerCache*>(this)) {}

kit::TimeInterval PlayerCache::now() { return kit::RunLoop::main().clock().now(); }

void PlayerCache::playerAppeared(const std::string& busName) {
  // try_emplace keeps an existing entry, so a repeated appearance does not reset its read flag.
  players.try_emplace(busName);
  read(busName, allProperties);
}

void PlayerCache::playerQuit(const std::string& busName) {
  players.erase(busName);
  // Once the entry is erased, any answer or retry still under way finds nothing and returns.
  changedPlayers.erase(busName);
}

const CachedPlayer* PlayerCache::player(const std::string& busName) const {
  const auto found = players.find(busName);
  // A player stays hidden until its full reading is in, even if signals have already filled some
  // fields.
  if (found == players.end() || !found->second.read) return nullptr;
  return &found->second.cache;
}

void PlayerCache::propertiesChanged(const std::string& busName, const nlohmann::json& changedProperties,
                                    const std::vector<std::string>& invalidated) {
  const auto found = players.find(busName);
  if (found == players.end()) return;
  apply(busName, found->second, changedProperties);
  for (const auto& property : invalidated)
    if (MprisPlayerState::readsProperty(property)) read(busName, property);
}

void PlayerCache::seeked(const std::string& busName, std::int64_t position) {
  const auto found = players.find(busName);
  if (found == players.end()) return;
  found->second.cache.seeked(position, now());
  noteChange(busName);
}

void PlayerCache::apply(const std::string& busName, Entry& entry, const nlohmann::json& changedProperties) {
  std::vector<std::string> complaints;
  if (entry.cache.apply(changedProperties, now(), complaints)) noteChange(busName);
  for (const auto& complaint : complaints) logPlayerFaultOnce(busName + " " + complaint);
  // Only a player that reports its position has it read again, and not when it came along.
  if (!entry.cache.state().position || !changedProperties.is_object() || changedProperties.contains("Position")) return;
  for (const auto mover : positionMovers)
    if (changedProperties.contains(mover)) return read(busName, "Position");
}

void PlayerCache::read(const std::string& busName, const std::string& property) {
  // operator[] would create a missing entry; each caller has already found the entry or has just
  // made it.
  auto& entry = players[busName];
  const auto at = now();
  // While a read of the same property is under way or the player rests, the request waits in
  // wanted instead of adding a call.
  if (entry.reading.count(property) || unresponsive.isResting(busName, at)) {
    entry.wanted.insert(property);
    retryAfterRest(busName, entry, at);
    return;
  }
  entry.reading.insert(property);
  transport.readProperties(
      busName, property,
      whileAlive(self, [busName, property, at](PlayerCache& cache, std::optional<nlohmann::json> reply) {
        cache.received(busName, property, at, reply);
      }));
}

void PlayerCache::retryAfterRest(const std::string& busName, Entry& entry, kit::TimeInterval at) {
  const auto end = unresponsive.restEnd(busName, at);
  // A retry is queued only during a rest, and only once per entry; a request parked behind a read
  // in flight is replayed by received instead.
  if (end <= at || entry.retryQueued) return;
  entry.retryQueued = true;
  kit::DispatchQueue::main().asyncAfter(end - at,
                                        whileAlive(self, [busName](PlayerCache& cache) { cache.readWanted(busName); }));
}

void PlayerCache::readWanted(const std::string& busName) {
  const auto found = players.find(busName);
  if (found == players.end()) return;
  found->second.retryQueued = false;
  // wanted is emptied before replaying, because read may put properties back into it.
  const auto wanted = std::exchange(found->second.wanted, {});
  for (const auto& property : wanted) read(busName, property);
}

void PlayerCache::received(const std::string& busName, const std::string& property, kit::TimeInterval calledAt,
                           const std::optional<nlohmann::json>& properties) {
  const auto found = players.find(busName);
  if (found == players.end()) return;
  auto& entry = found->second;
  entry.reading.erase(property);
  // A call that timed out comes back late too; a quick refusal is an answer.
  const bool late = now() - calledAt > UnresponsivePlayers::slowAnswer;
  if (late) {
    unresponsive.noteSlowAnswer(busName, calledAt);
    logPlayerFaultOnce(busName + " answers late or not at all: it is left alone for a while each time");
  }
  // Without its first reading the player answers nothing, so one that did not answer is asked
  // again after its rest.
  if (!properties && late && property == allProperties && !entry.read) entry.wanted.insert(property);
  if (properties) {
    const bool first = property == allProperties && !entry.read;
    if (property == allProperties) entry.read = true;
    apply(busName, entry, *properties);
    // The first reading is news even when it holds nothing that a signal had not brought.
    if (first) noteChange(busName);
  }
  // The answer has cleared the in-flight mark, so a request parked meanwhile is sent now; if the
  // player has just started a rest, read parks it again and queues the retry.
  if (entry.wanted.erase(property)) read(busName, property);
}

void PlayerCache::noteChange(const std::string& busName) {
  changedPlayers.insert(busName);
  // Further changes in the same turn only join changedPlayers.
  if (postQueued) return;
  postQueued = true;
  kit::DispatchQueue::main().async(whileAlive(self, [](PlayerCache& cache) { cache.postChanges(); }));
}

void PlayerCache::postChanges() {
  postQueued = false;
  const auto names = std::exchange(changedPlayers, {});
  // A player that quit before the block ran is not reported.
  for (const auto& name : names)
    if (players.count(name)) changed(name);
}

}  // namespace zentrel::host
