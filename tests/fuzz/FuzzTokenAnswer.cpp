// The token endpoint's answer as a network peer may send it: decoding never crashes, and a record
// that decodes holds exactly the two strings of the document.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "app/Global/SpotifyRequestTokenJSON.h"
#include "kit/foundation/JSONDecoding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  const auto record = kit::decodeJSON<zentrel::SpotifyRequestTokenJSON>(bytes);
  if (!record) return 0;
  const auto document = kit::JSONDecoding::parse(bytes);
  if (!document || document->at("access_token") != record->access_token ||
      document->at("refresh_token") != record->refresh_token)
    std::abort();
  return 0;
}
