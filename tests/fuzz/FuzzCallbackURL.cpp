// A callback URL as any program on the desktop may hand it over: reading it never crashes, and the
// query items it yields come back unchanged when written out and read again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "kit/foundation/URLComponents.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto url = kit::URLComponents::fromString("com.morvane.Zentrel://spotifyCallbackZV?" + text);
  if (!url || !url->queryItems) return 0;
  kit::URLComponents written;
  written.scheme = "com.morvane.Zentrel";
  written.host = "spotifyCallbackZV";
  written.queryItems = url->queryItems;
  const auto reread = kit::URLComponents::fromString(written.string());
  if (!reread || reread->queryItems != url->queryItems) std::abort();
  return 0;
}
