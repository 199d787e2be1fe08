/*
 * Checks typed reads of stored values, per-key observers, and saving UserDefaults to a JSON file.
 * The save happens on the next pass of the main queue or when synchronize is called. The fixture
 * gives each file test its own temporary folder. The table test puts the file in one bad state per
 * row, starts, makes one change and saves. It then checks, by outcome, whether the file was left
 * alone, moved aside whole, rewritten with its readable keys, or written through a symbolic link.
 * It also checks that no stored value reached the log.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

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
    // mkdtemp replaces the XXXXXX in pattern itself and returns it, and the result is copied into
    // the path before pattern goes out of scope.
    folder = mkdtemp(pattern);
    // The subfolder is not made here; the tests that never create it expect the save to create it.
    path = folder / "zentrel" / "defaults.json";
  }
  ~UserDefaultsFile() override { fs::remove_all(folder); }

  std::vector<fs::path> filesInFolder() const {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(path.parent_path())) files.push_back(entry.path().filename());
    // Sorted so that checks do not depend on the order in which the directory lists its entries.
    std::sort(files.begin(), files.end());
    return files;
  }

  // runPending on this drains the main queue, which is where the saves wait.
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
  // Reads convert between types: the text YES and the number 2 count as true, and the number 2.0
  // reads as the string 2. A bool gives no string, and only a date value gives a date.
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
  // Only real changes of a are heard, namely the first set and the removal. The repeated set, the
  // other key and the set after removeObserver are not heard.
  EXPECT_EQ(heard, (std::vector<std::string>{"a", "a"}));
  EXPECT_EQ(defaults.observerCount(), 0u);
}

TEST_F(UserDefaultsFile, ValuesSurviveARestart) {
  {
    UserDefaults defaults{DefaultsFile(path)};
    defaults.setBool(false, "showTrackView");
    defaults.setString("Fourier", "dockVisualizer");
    defaults.setDate(kit::Date(1767225600.5), "lastUpdateCheckDateTime");
    // Lets the queued save run while the object still exists.
    time.runPending();
  }
  UserDefaults reopened{DefaultsFile(path)};
  EXPECT_EQ(reopened.objectForKey("showTrackView"), kit::DefaultsValue(false));
  EXPECT_EQ(reopened.stringForKey("dockVisualizer"), "Fourier");
  // The half second survives the round trip through the file.
  EXPECT_EQ(reopened.dateForKey("lastUpdateCheckDateTime"), kit::Date(1767225600.5));
  EXPECT_EQ(filesInFolder(), std::vector<fs::path>{"defaults.json"}) << "no temporary file left behind";
}

TEST_F(UserDefaultsFile, ChangesAreSavedOnTheNextPassOfTheMainQueue) {
  UserDefaults defaults{DefaultsFile(path)};
  defaults.setString("Tone", "dockVisualizer");
  // setString only queues the save, so right after it the file does not exist yet.
  EXPECT_FALSE(fs::exists(path));
  time.runPending();
  EXPECT_EQ(DefaultsFile(path).load()->at("dockVisualizer"), kit::DefaultsValue(std::string("Tone")));
}

std::string contents(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  // Reads the bytes as they are; a file that cannot be opened gives the empty string.
  return {std::istreambuf_iterator<char>(file), {}};
}

std::vector<std::string> logLines(const std::string& captured) {
  std::vector<std::string> lines;
  std::istringstream stream(captured);
  // One entry per line of captured stderr, so a test can count what was logged.
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// Every way the settings on disk can go wrong, each started the same way: the file as the row
// leaves it, a start, one change and a save. The check says what must have survived.
TEST_F(UserDefaultsFile, SettingsOnDiskAreNeverLost) {
  const fs::path folderOfFile = path.parent_path();
  const fs::path victim = folder / "victim";
  const fs::path dotfiles = folder / "dotfiles" / "zentrel.json";
  const std::string settings = R"({"showTrackView": false, "dockVisualizer": "Tone"})";
  // This and deepNesting are rows that must still end SetAside, with the whole file kept.
  const std::string hundredMegabytesOfBrackets(100 * 1024 * 1024, '[');
  const std::string deepNesting(200000, '[');
  // Stored under the bad key in two rows; after each start, no captured log line may contain it.
  static constexpr const char* tokenLike = "BQDa-secret-token";

  enum class Outcome {
    KeptUnread,       // the file stays exactly as it was; nothing is saved over it
    SetAside,         // the file is moved aside whole; the change is saved in a new file
    Saved,            // a plain file holds the change and every readable key; a bad key alone is gone
    WrittenThrough,   // the change reaches the file behind the link; the link stays
  };
  const struct {
    const char* name;
    std::function<void()> arrange;
    Outcome outcome;
    bool skipAsRoot = false;
  } cases[] = {
      {"no permission to read", [&] {
         // Written first and then made unreadable, so a start cannot read it.
         std::ofstream(path) << settings;
         fs::permissions(path, fs::perms::none);
       }, Outcome::KeptUnread, true},
      {"a folder in its place", [&] { fs::create_directory(path); }, Outcome::KeptUnread},
      {"a FIFO in its place", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, Outcome::KeptUnread},
      {"truncated JSON", [&] { std::ofstream(path) << R"({"showTrackView": tr)"; }, Outcome::SetAside},
      {"not an object", [&] { std::ofstream(path) << "[1, 2, 3]"; }, Outcome::SetAside},
      {"100 MB of [", [&] { std::ofstream(path) << hundredMegabytesOfBrackets; }, Outcome::SetAside},
      {"nested 200000 deep", [&] { std::ofstream(path) << deepNesting; }, Outcome::SetAside},
      {"an object nested 20 deep",
       [&] {
         // Builds {"a": {"a": ... 1}} twenty objects deep. This is well-formed JSON, yet the whole
         // file is set aside rather than one key dropped.
         std::string nested = "1";
         for (int level = 0; level < 20; ++level) nested = R"({"a": )" + nested + "}";
         std::ofstream(path) << nested;
       },
       Outcome::SetAside},
      {"an array", [&] { std::ofstream(path) << R"({"showTrackView": false, "bad": [")" << tokenLike << R"("]})"; },
       Outcome::Saved},
      {"an object", [&] { std::ofstream(path) << R"({"showTrackView": false, "bad": {"t": ")" << tokenLike << R"("}})"; },
       Outcome::Saved},
      {"null", [&] { std::ofstream(path) << R"({"showTrackView": false, "bad": null})"; }, Outcome::Saved},
      {"1e400", [&] { std::ofstream(path) << R"({"showTrackView": false, "bad": 1e400})"; }, Outcome::Saved},
      {"-1e400", [&] { std::ofstream(path) << R"({"showTrackView": false, "bad": -1e400})"; }, Outcome::Saved},
      {"1e5000, past every floating type",
       [&] { std::ofstream(path) << R"({"bad": 1e5000, "showTrackView": false})"; }, Outcome::Saved},
      {"1e400 inside an array", [&] { std::ofstream(path) << R"({"showTrackView": false, "bad": [1, 1e400]})"; },
       Outcome::Saved},
      {"a date of 1e400", [&] { std::ofstream(path) << R"({"showTrackView": false, "bad": {"date": 1e400}})"; },
       Outcome::Saved},
      {"a link at the old temporary name",
       [&] {
         std::ofstream(victim) << "someone else's file";
         // A link at the .saving name next to the file, pointing at victim. The Saved checks
         // require victim to stay unchanged and the settings file to be a plain file.
         fs::create_symlink(victim, fs::path(path) += ".saving");
         std::ofstream(path) << settings;
       },
       Outcome::Saved},
      {"a link into a dotfiles folder",
       [&] {
         fs::create_directories(dotfiles.parent_path());
         std::ofstream(dotfiles) << settings;
         // Resolved from the link's own folder, this reaches the same file as dotfiles.
         fs::create_symlink("../dotfiles/zentrel.json", path);
       },
       Outcome::WrittenThrough},
      {"a link to a file not yet made",
       [&] {
         fs::create_directories(dotfiles.parent_path());
         // A dangling link: the save must create the target rather than replace the link.
         fs::create_symlink(dotfiles, path);
       },
       Outcome::WrittenThrough},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    if (row.skipAsRoot && ::geteuid() == 0) continue;  // root reads every file
    // Each row starts from an empty settings folder, with no dotfiles folder and no victim.
    fs::remove_all(folderOfFile);
    fs::remove_all(dotfiles.parent_path());
    fs::remove(victim);
    fs::create_directories(folderOfFile);
    row.arrange();
    // symlink_status describes a link itself rather than its target, so a KeptUnread row can check
    // that the kind of entry did not change.
    const auto before = fs::symlink_status(path).type();
    const std::string contentBefore = fs::is_regular_file(path) ? contents(path) : "";

    // Captures everything written to stderr while the defaults exist, so the log lines can be
    // counted and searched.
    testing::internal::CaptureStderr();
    bool saved = false;
    {
      UserDefaults defaults{DefaultsFile(path)};
      defaults.setString("Fourier", "dockVisualizer");
      // synchronize reports whether the save succeeded; runPending then runs any save that was
      // still queued.
      saved = defaults.synchronize();
      time.runPending();
      // Whatever the row, a key named bad never reads back from memory.
      EXPECT_EQ(defaults.objectForKey("bad"), std::nullopt);
    }
    const auto lines = logLines(testing::internal::GetCapturedStderr());
    for (const auto& line : lines) EXPECT_EQ(line.find(tokenLike), std::string::npos) << "a value reached the log";

    switch (row.outcome) {
      case Outcome::KeptUnread:
        EXPECT_FALSE(saved);
        EXPECT_EQ(fs::symlink_status(path).type(), before);
        if (fs::is_regular_file(path)) {
          // Gives back read permission so that the content check can open the file left by the
          // no-permission row.
          fs::permissions(path, fs::perms::owner_read);
          EXPECT_EQ(contents(path), contentBefore);
        }
        EXPECT_EQ(filesInFolder(), std::vector<fs::path>{"defaults.json"});
        EXPECT_EQ(lines.size(), 1u);
        break;
      case Outcome::SetAside: {
        EXPECT_TRUE(saved);
        const auto files = filesInFolder();
        ASSERT_EQ(files.size(), 2u);
        EXPECT_EQ(files[0], "defaults.json");
        // The aside name begins with defaults.json, so it sorts after that name and lands at
        // files[1].
        EXPECT_TRUE(files[1].string().starts_with("defaults.json.unreadable-"));
        // The same size as before shows the damaged file was moved, not rewritten.
        EXPECT_EQ(fs::file_size(folderOfFile / files[1]), contentBefore.size()) << "kept whole";
        EXPECT_EQ(DefaultsFile(path).load()->at("dockVisualizer"), kit::DefaultsValue(std::string("Fourier")));
        EXPECT_EQ(lines.size(), 1u);
        break;
      }
      case Outcome::Saved: {
        EXPECT_TRUE(saved);
        const auto reread = DefaultsFile(path).load();
        ASSERT_TRUE(reread.has_value());
        EXPECT_EQ(reread->at("showTrackView"), kit::DefaultsValue(false)) << "the other keys are kept";
        EXPECT_EQ(reread->at("dockVisualizer"), kit::DefaultsValue(std::string("Fourier")));
        EXPECT_FALSE(fs::is_symlink(path));
        // The file is left with owner read and write only, and it is a plain file even in the row
        // that set up a link at the temporary name.
        EXPECT_EQ(fs::status(path).permissions(), fs::perms(0600));
        // Only the row with a link at the temporary name creates victim, and its content must be
        // untouched.
        if (fs::exists(victim)) {
          EXPECT_EQ(contents(victim), "someone else's file");
        }
        // The rows with a bad key log one line that names it; the others log nothing.
        EXPECT_EQ(lines.size(), contentBefore.find("\"bad\"") == std::string::npos ? 0u : 1u);
        for (const auto& line : lines) EXPECT_NE(line.find("\"bad\""), std::string::npos) << line;
        break;
      }
      case Outcome::WrittenThrough: {
        EXPECT_TRUE(saved);
        // The link itself is kept, and the new settings reach its target.
        EXPECT_TRUE(fs::is_symlink(path));
        EXPECT_EQ(DefaultsFile(dotfiles).load()->at("dockVisualizer"), kit::DefaultsValue(std::string("Fourier")));
        std::vector<fs::path> dotfilesFolder;
        for (const auto& entry : fs::directory_iterator(dotfiles.parent_path()))
          dotfilesFolder.push_back(entry.path().filename());
        EXPECT_EQ(dotfilesFolder, std::vector<fs::path>{"zentrel.json"}) << "no temporary file left behind";
        EXPECT_EQ(filesInFolder(), std::vector<fs::path>{"defaults.json"});
        break;
      }
    }
  }
}

// A damaged file behind a dotfiles link is moved aside where it lies, so that the link stays and
// the next save reaches the dotfiles folder again.
TEST_F(UserDefaultsFile, ADamagedFileBehindALinkIsSetAsideBehindIt) {
  const fs::path dotfiles = folder / "dotfiles" / "zentrel.json";
  fs::create_directories(dotfiles.parent_path());
  fs::create_directories(path.parent_path());
  // Damaged JSON behind a relative link, as in the dotfiles rows of the table test.
  std::ofstream(dotfiles) << R"({"showTrackView": tr)";
  fs::create_symlink("../dotfiles/zentrel.json", path);

  testing::internal::CaptureStderr();
  {
    UserDefaults defaults{DefaultsFile(path)};
    defaults.setString("Fourier", "dockVisualizer");
    EXPECT_TRUE(defaults.synchronize());
  }
  // Ends the capture; the log is not checked here.
  testing::internal::GetCapturedStderr();

  EXPECT_TRUE(fs::is_symlink(path));
  EXPECT_EQ(filesInFolder(), std::vector<fs::path>{"defaults.json"});
  EXPECT_EQ(DefaultsFile(dotfiles).load()->at("dockVisualizer"), kit::DefaultsValue(std::string("Fourier")));
  std::vector<std::string> asides;
  // The aside file lies next to the target and is named after it, not after the link.
  for (const auto& entry : fs::directory_iterator(dotfiles.parent_path()))
    if (entry.path().filename().string().starts_with("zentrel.json.unreadable-")) asides.push_back(contents(entry.path()));
  EXPECT_EQ(asides, std::vector<std::string>{R"({"showTrackView": tr)"}) << "the damaged file is kept whole";
}

}  // namespace
