/*
 * Tests that an audio device manager posts its default-input-changed notification on the default
 * notification centre only when the default input really changes, and that managers come from an
 * installed factory. The fixture clears the shared default centre. It then observes that one
 * notification and records each sender's object, and removes its observer through the token when
 * the test ends. Each test builds a fake manager from a device list and an initial default, and
 * checks the default and the recorded senders.
 */
#include "kit/audio/AudioDeviceManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "kit/foundation/NotificationCenter.h"
#include "support/VirtualTime.h"
#include "support/audio/FakeAudioDeviceManager.h"

namespace {

// Devices are an identifier and a display name; the tests only compare them for equality.
const kit::AudioDevice builtIn{"alsa_input.pci-0000_00_1f.3.analog-stereo", "Built-in Microphone"};
const kit::AudioDevice headset{"bluez_input.00_11_22", "Headset"};

class AudioDeviceManagerTest : public ::testing::Test {
 protected:
  AudioDeviceManagerTest() {
    // Clearing every observer first means only this fixture's observer can add to senders.
    kit::NotificationCenter::defaultCenter().removeAllObservers();
    token = kit::NotificationCenter::defaultCenter().addObserverForName(
        kit::AudioDeviceManager::defaultInputDeviceChangedNotification, nullptr,
        [this](const kit::Notification& notification) { senders.push_back(notification.object); });
  }
  ~AudioDeviceManagerTest() override { kit::NotificationCenter::defaultCenter().removeObserver(token); }

  testsupport::VirtualTime time;
  kit::ObserverToken token;
  std::vector<const void*> senders;
};

TEST_F(AudioDeviceManagerTest, ChangingTheDefaultInputPostsOnTheDefaultCentre) {
  testsupport::FakeAudioDeviceManager manager({headset, builtIn}, headset);
  EXPECT_TRUE(manager.setDefaultInputDevice(builtIn));
  EXPECT_EQ(manager.defaultInputDevice(), builtIn);
  ASSERT_EQ(senders.size(), 1u);
  // The notification's object is the manager itself, so observers can tell which manager changed.
  EXPECT_EQ(senders[0], &manager);

  // A change made outside the setter posts as well, giving a second sender.
  manager.changeDefaultFromOutside(headset);
  EXPECT_EQ(senders.size(), 2u);
}

// An observer that answers the notification by choosing the device again must not loop.
TEST_F(AudioDeviceManagerTest, ChoosingTheCurrentDefaultPostsNothing) {
  testsupport::FakeAudioDeviceManager manager({builtIn}, builtIn);
  EXPECT_TRUE(manager.setDefaultInputDevice(builtIn));
  EXPECT_TRUE(senders.empty());
}

TEST_F(AudioDeviceManagerTest, ARefusedChangePostsNothing) {
  testsupport::FakeAudioDeviceManager manager({headset, builtIn}, headset);
  // While the fake refuses changes, the setter answers false and the default stays put.
  manager.refuseChanges();
  EXPECT_FALSE(manager.setDefaultInputDevice(builtIn));
  EXPECT_EQ(manager.defaultInputDevice(), headset);
  EXPECT_TRUE(senders.empty());
  // The refused request is still recorded once by the fake.
  EXPECT_EQ(manager.defaultRequests(), std::vector<kit::AudioDevice>{builtIn});
}

TEST(AudioDeviceManager, CreatesManagersFromTheInstalledFactory) {
  // With no factory installed, create answers null.
  kit::AudioDeviceManager::setFactory(nullptr);
  EXPECT_EQ(kit::AudioDeviceManager::create(), nullptr);
  kit::AudioDeviceManager::setFactory([] { return std::make_shared<testsupport::FakeAudioDeviceManager>(); });
  const auto first = kit::AudioDeviceManager::create();
  const auto second = kit::AudioDeviceManager::create();
  EXPECT_NE(first, nullptr);
  // Each create call runs the factory anew, so two calls give two distinct managers.
  EXPECT_NE(first, second);
  // Resetting the factory keeps this fake out of later tests.
  kit::AudioDeviceManager::setFactory(nullptr);
}

}  // namespace
