#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "kit/foundation/DefaultsParser.h"

namespace kit {

// The defaults domain on disk, one JSON file. Saving writes a new sibling file, syncs it and
// renames it over the old one, so a crash leaves either the old or the new settings, never a mix.
class DefaultsFile {
 public:
  // Settings are a few dozen short values; anything near these limits was not written by us.
  static constexpr std::size_t maximumBytes = 1024 * 1024;
  static constexpr int maximumDepth = 16;

  explicit DefaultsFile(std::filesystem::path path) : path(std::move(path)) {}

  // The standard place: $XDG_CONFIG_HOME/zentrel/defaults.json, else ~/.config/zentrel/.
  static std::filesystem::path standardPath();

  // A missing file is an empty domain. A file that exists but cannot be read (no permission, an
  // I/O error, not a regular file) gives none and is left exactly as it is: the caller must not
  // save over it. A file that reads but is not settings (malformed, too large, nested too deep) is
  // moved aside (its name gains ".unreadable-" and the time) and gives an empty domain. A value of a
  // form the domain cannot hold drops only its key. Each of these is logged once, by key, never by
  // value.
  std::optional<DefaultsDomain> load() const;
  // A settings file that is a symbolic link is written through to its target, so the link stays.
  bool save(const DefaultsDomain& domain) const;

  const std::filesystem::path& location() const { return path; }

 private:
  std::filesystem::path path;
};

}  // namespace kit
