#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zentrel::host {

// Which MPRIS players on the session bus stand for which of the two players Zentrel follows,
// read from the bundle's players table (resources/players.json).
class PlayersTable {
 public:
  struct Player {
    std::string bundleIdentifier;
    std::string localizedName;
    // The distributed notification posted when this player's state changes.
    std::string notification;
    // Well-known MPRIS bus names, in order of preference; an instance suffix
    // (".instance1234") after one of them names the same player.
    std::vector<std::string> busNames;
    // Desktop entries that start the player, in order of preference.
    std::vector<std::string> desktopFiles;
    // File types (MIME) whose default application, when it is one of `desktopFiles`, is the one
    // the user chose for this player: it starts before the others.
    std::vector<std::string> defaultHandlerTypes;
  };

  PlayersTable() = default;
  explicit PlayersTable(std::vector<Player> players) : rows(std::move(players)) {}

  // The table in `text`; none when it is not a players table, with the reason in `error`.
  static std::optional<PlayersTable> parse(const std::string& text, std::string& error);
  static std::optional<PlayersTable> load(const std::filesystem::path& file, std::string& error);

  const std::vector<Player>& players() const { return rows; }
  const Player* playerForBusName(const std::string& busName) const;
  const Player* playerForBundleIdentifier(const std::string& bundleIdentifier) const;
  // Where `busName` stands in its player's preference order; npos when no player has it.
  std::size_t preferenceOfBusName(const std::string& busName) const;
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

 private:
  std::vector<Player> rows;
};

}  // namespace zentrel::host
