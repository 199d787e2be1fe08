#include "kit/foundation/DefaultsFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "kit/foundation/Log.h"

namespace kit {
namespace {

using nlohmann::json;

// Dates have no JSON form of their own; they are stored as {"date": seconds since 1970}.
constexpr const char* dateTag = "date";

json toJSON(const DefaultsValue& value) {
  return std::visit(
      [](const auto& held) -> json {
        using T = std::decay_t<decltype(held)>;
        if constexpr (std::is_same_v<T, Date>) {
          return json{{dateTag, held.timeIntervalSince1970()}};
        } else {
          return held;
        }
      },
      value);
}

DefaultsValue fromJSON(const json& value) {
  if (value.is_boolean()) return value.get<bool>();
  if (value.is_number()) return value.get<double>();
  if (value.is_string()) return value.get<std::string>();
  if (value.is_object() && value.size() == 1 && value.contains(dateTag) && value[dateTag].is_number())
    return Date(value[dateTag].get<double>());
  throw std::runtime_error(std::string("a value of unsupported form (") + value.type_name() + ")");
}

std::string timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  gmtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
  return text;
}

void setAside(const std::filesystem::path& path, const std::string& reason) {
  std::filesystem::path aside = path;
  aside += ".unreadable-" + timestamp();
  std::error_code error;
  std::filesystem::rename(path, aside, error);
  if (error) {
    logMessage("settings", "could not read " + path.string() + " (" + reason + ") nor move it aside (" +
                               error.message() + "); it is left untouched and the program starts with defaults");
  } else {
    logMessage("settings", "could not read " + path.string() + " (" + reason + "); kept it as " + aside.string() +
                               " and started with defaults");
  }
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

DefaultsDomain DefaultsFile::load() const {
  std::ifstream input(path, std::ios::binary);
  if (!input) return {};
  std::stringstream text;
  text << input.rdbuf();
  try {
    const json document = json::parse(text.str());
    if (!document.is_object()) throw std::runtime_error("not an object of settings");
    DefaultsDomain domain;
    for (const auto& [key, value] : document.items()) domain.emplace(key, fromJSON(value));
    return domain;
  } catch (const json::parse_error& error) {
    // The parser's own message quotes the file, which may hold tokens of older versions.
    setAside(path, "not valid JSON at byte " + std::to_string(error.byte));
    return {};
  } catch (const std::exception& error) {
    setAside(path, error.what());
    return {};
  }
}

bool DefaultsFile::save(const DefaultsDomain& domain) const {
  json document = json::object();
  for (const auto& [key, value] : domain) document[key] = toJSON(value);
  const std::string text = document.dump(2) + "\n";

  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  std::filesystem::path temporary = path;
  temporary += ".saving";
  const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (descriptor < 0) {
    logMessage("settings", "could not write " + temporary.string());
    return false;
  }
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t step = ::write(descriptor, text.data() + written, text.size() - written);
    if (step <= 0) break;
    written += static_cast<std::size_t>(step);
  }
  const bool complete = written == text.size() && ::fsync(descriptor) == 0;
  ::close(descriptor);
  if (!complete || std::rename(temporary.c_str(), path.c_str()) != 0) {
    ::unlink(temporary.c_str());
    logMessage("settings", "could not save " + path.string());
    return false;
  }
  return true;
}

}  // namespace kit
