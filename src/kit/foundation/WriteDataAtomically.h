#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace kit {

// Writes the bytes to a new file in the destination's folder, syncs it and renames it over the
// destination, so that the destination is either the old file or the whole new one, never a part.
// On failure nothing is left behind and the old file stays. The new file is readable by others
// (0644), as a download usually is.
bool writeDataAtomically(const std::filesystem::path& destination, const std::vector<std::uint8_t>& bytes);

}  // namespace kit
