#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace zentrel {

// The token endpoint's answer, to a code exchange and to a refresh alike. Secrets: never log them.
struct SpotifyRequestTokenJSON {
  std::string access_token;
  std::string refresh_token;

  static SpotifyRequestTokenJSON fromJSON(const nlohmann::json& json);
};

}  // namespace zentrel
