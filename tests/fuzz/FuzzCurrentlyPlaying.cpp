// The player endpoint's answer as a network peer may send it: decoding never crashes, and the item
// that decodes carries the document's identifiers.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "app/Global/SpotifyCurrentlyPlayingJSON.h"
#include "kit/foundation/JSONDecoding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  const auto record = kit::decodeJSON<zentrel::SpotifyCurrentlyPlayingJSON>(bytes);
  if (!record || !record->item || !record->item->id) return 0;
  const auto document = kit::JSONDecoding::parse(bytes);
  if (!document || document->at("item").at("id") != *record->item->id) std::abort();
  return 0;
}
