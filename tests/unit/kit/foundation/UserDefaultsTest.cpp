#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "kit/foundation/UserDefaults.h"
#include "support/VirtualTime.h"

namespace {

using kit::DefaultsFile;
using kit::UserDefaults;
namespace fs = std::filesystem;

class UserDefaultsFile : public ::testing::Test {
 protected:
  UserDefaultsFile() {
    char pattern[] = "/tmp/zentrel-defaults-XXXXXX";
    folder = mkdtemp(pattern);
    path = folder / "zentrel" / "defaults.json";
  }
  ~UserDefaultsFile() override { fs::remove_all(folder); }

  std::vector<fs::path> filesInFolder() const {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(path.parent_path())) files.push_back(entry.path().filename());
    std::sort(files.begin(), files.end());
    return files;
  }

  testsupport::VirtualTime time;
  fs::path folder;
  fs::path path;
};

TEST(UserDefaults, TypedReadsOfStoredValues) {
  UserDefaults defaults;
  defaults.setBool(false, "flag");
  defaults.setString("YES", "yesText");
  defaults.setObject(2.0, "number");
  defaults.setDate(kit::Date(42), "date");

  EXPECT_TRUE(defaults.objectForKey("flag").has_value()) << "false is a value, not an absence";
  EXPECT_FALSE(defaults.objectForKey("missing").has_value());
  EXPECT_FALSE(defaults.boolForKey("flag"));
  EXPECT_TRUE(defaults.boolForKey("yesText"));
  EXPECT_TRUE(defaults.boolForKey("number"));
  EXPECT_EQ(defaults.stringForKey("number"), "2");
  EXPECT_EQ(defaults.stringForKey("flag"), std::nullopt);
  EXPECT_EQ(defaults.dateForKey("date"), kit::Date(42));
  EXPECT_EQ(defaults.dateForKey("yesText"), std::nullopt);
}

TEST(UserDefaults, ObserversHearChangesOfTheirKeyOnly) {
  UserDefaults defaults;
  std::vector<std::string> heard;
  const auto token = defaults.addObserver("a", [&](const std::string& keyPath) { heard.push_back(keyPath); });
  defaults.setBool(true, "a");
  defaults.setBool(true, "a");  // unchanged: no call
  defaults.setBool(true, "b");
  defaults.removeObjectForKey("a");
  defaults.removeObserver(token);
  defaults.setBool(false, "a");
  EXPECT_EQ(heard, (std::vector<std::string>{"a", "a"}));
  EXPECT_EQ(defaults.observerCount(), 0u);
}

TEST_F(UserDefaultsFile, ValuesSurviveARestart) {
  {
    UserDefaults defaults{DefaultsFile(path)};
    defaults.setBool(false, "showTrackView");
    defaults.setString("Fourier", "dockVisualizer");
    defaults.setDate(kit::Date(1767225600.5), "lastUpdateCheckDateTime");
    time.runPending();
  }
  UserDefaults reopened{DefaultsFile(path)};
  EXPECT_EQ(reopened.objectForKey("showTrackView"), kit::DefaultsValue(false));
  EXPECT_EQ(reopened.stringForKey("dockVisualizer"), "Fourier");
  EXPECT_EQ(reopened.dateForKey("lastUpdateCheckDateTime"), kit::Date(1767225600.5));
  EXPECT_EQ(filesInFolder(), std::vector<fs::path>{"defaults.json"}) << "no temporary file left behind";
}

TEST_F(UserDefaultsFile, ChangesAreSavedOnTheNextPassOfTheMainQueue) {
  UserDefaults defaults{DefaultsFile(path)};
  defaults.setString("Tone", "dockVisualizer");
  EXPECT_FALSE(fs::exists(path));
  time.runPending();
  EXPECT_EQ(DefaultsFile(path).load().at("dockVisualizer"), kit::DefaultsValue(std::string("Tone")));
}

TEST_F(UserDefaultsFile, UnreadableFileIsKeptAsideNotLost) {
  static const struct {
    const char* name;
    const char* content;
  } cases[] = {
      {"truncated JSON", "{\"showTrackView\": tr"},
      {"not an object", "[1, 2, 3]"},
      {"unknown value form", "{\"a\": {\"colour\": 1}}"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    fs::remove_all(path.parent_path());
    fs::create_directories(path.parent_path());
    std::ofstream(path) << row.content;

    UserDefaults defaults{DefaultsFile(path)};
    EXPECT_FALSE(defaults.objectForKey("showTrackView").has_value());

    const auto files = filesInFolder();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(files[0].string().starts_with("defaults.json.unreadable-"));
    std::ifstream kept(path.parent_path() / files[0]);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), row.content);
  }
}

}  // namespace
