#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace kit {

// Who may read the written file: a download usually is everyone's, settings are the user's alone.
enum class FileReaders { ownerOnly, everyone };

// Writes the bytes to a new file of a unique name in the destination's folder, created exclusively
// (never through an existing file or link), syncs it and renames it over the destination, so that
// the destination is either the old file or the whole new one, never a part. A destination that is
// a link is replaced, not followed. On failure nothing is left behind and the old file stays.
bool writeDataAtomically(const std::filesystem::path& destination, const std::vector<std::uint8_t>& bytes,
                         FileReaders readers);

}  // namespace kit
