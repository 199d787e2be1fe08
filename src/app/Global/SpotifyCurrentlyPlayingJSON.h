#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace zentrel {

// What the player endpoint says is playing; only the identifiers that Zentrel follows are read.
struct SpotifyCurrentlyPlayingJSON {
  struct Item {
    struct Album {
      std::optional<std::string> id;
    };
    struct Artist {
      std::optional<std::string> id;
    };

    std::optional<Album> album;
    std::optional<std::vector<Artist>> artists;
    std::optional<std::string> id;
  };

  std::optional<Item> item;

  static SpotifyCurrentlyPlayingJSON fromJSON(const nlohmann::json& json);
};

}  // namespace zentrel
