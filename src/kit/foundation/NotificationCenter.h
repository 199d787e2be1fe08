#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "kit/foundation/Notification.h"
#include "kit/foundation/ObserverToken.h"

namespace kit {

// Block observers, all delivered on the main queue: a post on the main thread runs them at once,
// in registration order; a post from another thread hands the delivery to the main queue.
class NotificationCenter {
 public:
  using Block = std::function<void(const Notification&)>;

  static NotificationCenter& defaultCenter();

  NotificationCenter() = default;
  NotificationCenter(const NotificationCenter&) = delete;
  NotificationCenter& operator=(const NotificationCenter&) = delete;
  virtual ~NotificationCenter() = default;

  // An empty name observes every notification; a null object accepts every sender.
  ObserverToken addObserverForName(std::optional<NotificationName> name, const void* object, Block block);
  void removeObserver(ObserverToken token);

  void post(Notification notification);
  void postNotificationName(const NotificationName& name, const void* object = nullptr);

  std::size_t observerCount() const { return observers.size(); }
  // Tests start each case with no observers.
  void removeAllObservers() { observers.clear(); }

 private:
  struct Observer {
    ObserverToken token;
    std::optional<NotificationName> name;
    const void* object;
    std::shared_ptr<Block> block;
  };

  void deliver(const Notification& notification);

  std::vector<Observer> observers;
  std::uint64_t nextToken = 1;
};

// The players' notifications between programs; the host posts them as they arrive.
class DistributedNotificationCenter final : public NotificationCenter {
 public:
  static DistributedNotificationCenter& defaultCenter();
};

}  // namespace kit
