/*
 * Keeps a list of block observers, each filtered by an optional name and sender, and calls the
 * matching ones for each post on the main thread. Registration returns a token from a per-centre
 * counter, and removal erases by that token. Delivery first snapshots the matches, then checks
 * that each is still registered before calling it, so a block may add or remove observers while a
 * post is running.
 */
#include "kit/foundation/NotificationCenter.h"

#include <algorithm>
#include <memory>

#include "kit/foundation/DispatchQueue.h"
#include "kit/foundation/RunLoop.h"

namespace kit {

NotificationCenter& NotificationCenter::defaultCenter() {
  static NotificationCenter center;
  return center;
}

// A separate instance from NotificationCenter::defaultCenter, with its own observers.
DistributedNotificationCenter& DistributedNotificationCenter::defaultCenter() {
  static DistributedNotificationCenter center;
  return center;
}

ObserverToken NotificationCenter::addObserverForName(std::optional<NotificationName> name, const void* object,
                                                     Block block) {
  // Tokens start at 1, so a default-constructed token with id 0 names no registration.
  const ObserverToken token{nextToken++};
  // The block is shared so that a delivery snapshot keeps it alive even if its observer is removed
  // mid-post.
  observers.push_back(Observer{token, std::move(name), object, std::make_shared<Block>(std::move(block))});
  return token;
}

void NotificationCenter::removeObserver(ObserverToken token) {
  std::erase_if(observers, [token](const Observer& observer) { return observer.token == token; });
}

void NotificationCenter::post(Notification notification) {
  if (isMainThread()) {
    deliver(notification);
  } else {
    DispatchQueue::main().async([this, notification = std::move(notification)] { deliver(notification); });
  }
}

void NotificationCenter::postNotificationName(const NotificationName& name, const void* object) {
  post(Notification{name, object, {}});
}

void NotificationCenter::deliver(const Notification& notification) {
  // A block may add or remove observers; deliver to those registered when the post began, unless
  // removed meanwhile.
  std::vector<std::pair<ObserverToken, std::shared_ptr<Block>>> matching;
  for (const auto& observer : observers) {
    if (observer.name && *observer.name != notification.name) continue;
    if (observer.object && observer.object != notification.object) continue;
    matching.emplace_back(observer.token, observer.block);
  }
  for (const auto& [token, block] : matching) {
    const bool stillRegistered = std::any_of(observers.begin(), observers.end(),
                                             [token](const Observer& observer) { return observer.token == token; });
    if (stillRegistered) (*block)(notification);
  }
}

}  // namespace kit
