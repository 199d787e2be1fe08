#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "kit/foundation/DefaultsValue.h"

namespace kit {

using DefaultsDomain = std::map<std::string, DefaultsValue>;

// The defaults domain on disk, one JSON file. Saving writes a sibling file, syncs it and renames
// it over the old one, so a crash leaves either the old or the new settings, never a mix.
class DefaultsFile {
 public:
  explicit DefaultsFile(std::filesystem::path path) : path(std::move(path)) {}

  // The standard place: $XDG_CONFIG_HOME/zentrel/defaults.json, else ~/.config/zentrel/.
  static std::filesystem::path standardPath();

  // A missing file is an empty domain. A file that cannot be read as settings is moved aside
  // (its name gains ".unreadable-" and the time) and reported, so nothing is silently lost.
  DefaultsDomain load() const;
  bool save(const DefaultsDomain& domain) const;

  const std::filesystem::path& location() const { return path; }

 private:
  std::filesystem::path path;
};

}  // namespace kit
