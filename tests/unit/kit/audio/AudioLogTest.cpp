/*
 * Pins the layout of a log line on stderr: category and level first, then source and line joined
 * by a colon, the function, the message and a closing newline.
 */
#include "kit/audio/AudioLog.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(AudioLog, WritesOneLineNamingCategoryLevelSourceFunctionAndLine) {
  ::testing::internal::CaptureStderr();
  kit::log("AudioError.deviceUnavailable: Connection refused", kit::generalLog, kit::LogLevel::info,
           "View Controllers/BottomViewController", "startAudioEngine()", 995);
  const std::string written = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(written,
            "zentrel general: info View Controllers/BottomViewController:995 startAudioEngine(): "
            "AudioError.deviceUnavailable: Connection refused\n");
}

}  // namespace
