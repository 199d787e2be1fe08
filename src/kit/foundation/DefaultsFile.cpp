#include "kit/foundation/DefaultsFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>

#include "kit/foundation/DefaultsParser.h"
#include "kit/foundation/Log.h"
#include "kit/foundation/WriteDataAtomically.h"

namespace kit {
namespace {

using nlohmann::json;

json toJSON(const DefaultsValue& value) {
  return std::visit(
      [](const auto& held) -> json {
        using T = std::decay_t<decltype(held)>;
        if constexpr (std::is_same_v<T, Date>) {
          return json{{defaultsDateTag, held.timeIntervalSince1970()}};
        } else {
          return held;
        }
      },
      value);
}

std::string timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  gmtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
  return text;
}

// A dotfiles setup keeps the real file elsewhere behind a link; replacing the link with a plain
// file would cut the setup off from every later change.
std::filesystem::path writeTarget(const std::filesystem::path& path) {
  // A chain of links is followed to its end, also when that end does not exist yet; a loop cannot
  // get here, as its file could not be read.
  constexpr int maximumLinks = 40;
  std::filesystem::path target = path;
  std::error_code error;
  for (int link = 0; link < maximumLinks && std::filesystem::is_symlink(target, error); ++link) {
    const auto next = std::filesystem::read_symlink(target, error);
    if (error) return path;
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
  return target;
}

// The damaged file itself goes aside, not a link to it, so that the link stays for the next save.
void setAside(const std::filesystem::path& path, const std::string& reason) {
  const std::filesystem::path damaged = writeTarget(path);
  std::filesystem::path aside = damaged;
  aside += ".unreadable-" + timestamp();
  std::error_code error;
  std::filesystem::rename(damaged, aside, error);
  if (error) {
    logMessage("settings", "could not read " + path.string() + " (" + reason + ") nor move it aside (" +
                               error.message() + "); it is left untouched and the program starts with defaults");
  } else {
    logMessage("settings", "could not read " + path.string() + " (" + reason + "); kept it as " + aside.string() +
                               " and started with defaults");
  }
}

void keepUnread(const std::filesystem::path& path, const std::string& reason) {
  logMessage("settings", "could not read " + path.string() + " (" + reason +
                             "); it is left as it is, and this session runs on defaults that are not saved");
}

class FileDescriptor {
 public:
  explicit FileDescriptor(int descriptor) : descriptor(descriptor) {}
  ~FileDescriptor() {
    if (descriptor >= 0) ::close(descriptor);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return descriptor; }

 private:
  int descriptor;
};

// Reads up to `limit` + 1 bytes, so that a file that grew past the limit after it was measured is
// still found too large. None on a read error.
std::optional<std::string> readAtMost(int descriptor, std::size_t limit) {
  std::string text(limit + 1, '\0');
  std::size_t length = 0;
  while (length < text.size()) {
    const ssize_t step = ::read(descriptor, text.data() + length, text.size() - length);
    if (step < 0 && errno == EINTR) continue;
    if (step < 0) return std::nullopt;
    if (step == 0) break;
    length += static_cast<std::size_t>(step);
  }
  text.resize(length);
  return text;
}

std::string keyForLog(const std::string& key) {
  return json(key).dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace

std::filesystem::path DefaultsFile::standardPath() {
  std::filesystem::path config;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') {
    config = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    config = std::filesystem::path(home) / ".config";
  } else {
    config = "/tmp";
  }
  return config / "zentrel" / "defaults.json";
}

std::optional<DefaultsDomain> DefaultsFile::load() const {
  // Not blocking, so that a FIFO put in the file's place cannot hang the start.
  const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (file.get() < 0) {
    if (errno == ENOENT) return DefaultsDomain{};
    keepUnread(path, std::strerror(errno));
    return std::nullopt;
  }
  struct stat status {};
  if (::fstat(file.get(), &status) != 0) {
    keepUnread(path, std::strerror(errno));
    return std::nullopt;
  }
  if (!S_ISREG(status.st_mode)) {
    keepUnread(path, "not a regular file");
    return std::nullopt;
  }
  const std::string tooLarge = "larger than " + std::to_string(maximumBytes) + " bytes";
  if (static_cast<std::uintmax_t>(status.st_size) > maximumBytes) {
    setAside(path, tooLarge);
    return DefaultsDomain{};
  }
  const auto text = readAtMost(file.get(), maximumBytes);
  if (!text) {
    keepUnread(path, std::strerror(errno));
    return std::nullopt;
  }
  if (text->size() > maximumBytes) {
    setAside(path, tooLarge);
    return DefaultsDomain{};
  }
  try {
    auto parsed = parseDefaults(std::move(*text), maximumDepth);
    // Older versions kept tokens here: a value is never logged, only its form.
    for (const auto& [key, form] : parsed.droppedKeys)
      logMessage("settings", "ignored the setting " + keyForLog(key) + " in " + path.string() + " (" + form +
                                 ", which settings cannot hold); the other settings are kept");
    return std::move(parsed.domain);
  } catch (const NotSettings& error) {
    setAside(path, error.what());
    return DefaultsDomain{};
  }
}

bool DefaultsFile::save(const DefaultsDomain& domain) const {
  json document = json::object();
  for (const auto& [key, value] : domain) document[key] = toJSON(value);
  const std::string text = document.dump(2, ' ', false, json::error_handler_t::replace) + "\n";

  const std::filesystem::path target = writeTarget(path);
  std::error_code error;
  std::filesystem::create_directories(target.parent_path(), error);
  if (!writeDataAtomically(target, std::vector<std::uint8_t>(text.begin(), text.end()), FileReaders::ownerOnly)) {
    logMessage("settings", "could not save " + target.string());
    return false;
  }
  return true;
}

}  // namespace kit
