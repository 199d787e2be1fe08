/*
 * Checks how NotificationCenter matches observers to posts by name and sender. It also checks that
 * a removal made during a post takes effect at once. A post from another thread is queued for the
 * main queue rather than delivered on the posting thread.
 */
#include <gtest/gtest.h>

#include <thread>

#include "kit/foundation/NotificationCenter.h"
#include "support/VirtualTime.h"

namespace {

using kit::Notification;
using kit::NotificationCenter;

TEST(NotificationCenter, DeliversMatchingNamesAndSendersInRegistrationOrder) {
  NotificationCenter center;
  int sender = 0;
  std::vector<std::string> seen;
  center.addObserverForName("A", nullptr, [&](const Notification&) { seen.push_back("A any sender"); });
  center.addObserverForName("A", &sender, [&](const Notification&) { seen.push_back("A from sender"); });
  center.addObserverForName(std::nullopt, nullptr, [&](const Notification& n) { seen.push_back("all " + n.name); });

  center.postNotificationName("A");
  center.postNotificationName("A", &sender);
  center.postNotificationName("B");

  // A plain post of A reaches the any-sender and catch-all observers. A post of A from &sender
  // reaches all three in registration order. B reaches only the observer registered with no name.
  EXPECT_EQ(seen, (std::vector<std::string>{"A any sender", "all A", "A any sender", "A from sender", "all A",
                                            "all B"}));
}

TEST(NotificationCenter, RemovedObserverHearsNothingEvenWithinTheSamePost) {
  NotificationCenter center;
  int secondCalls = 0;
  kit::ObserverToken second;
  center.addObserverForName("A", nullptr, [&](const Notification&) { center.removeObserver(second); });
  second = center.addObserverForName("A", nullptr, [&](const Notification&) { ++secondCalls; });

  center.postNotificationName("A");
  EXPECT_EQ(secondCalls, 0);
  EXPECT_EQ(center.observerCount(), 1u);
}

TEST(NotificationCenter, PostFromAnotherThreadIsDeliveredOnTheMainQueue) {
  testsupport::VirtualTime time;
  NotificationCenter center;
  std::thread::id deliveredOn;
  center.addObserverForName("A", nullptr, [&](const Notification&) { deliveredOn = std::this_thread::get_id(); });

  std::thread([&] { center.postNotificationName("A"); }).join();
  // After join the observer has still not run, so the post was queued; runPending then delivers it
  // on the test thread.
  EXPECT_EQ(deliveredOn, std::thread::id());
  time.runPending();
  EXPECT_EQ(deliveredOn, std::this_thread::get_id());
}

}  // namespace
