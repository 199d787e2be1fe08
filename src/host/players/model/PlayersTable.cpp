/*
 * Reads the JSON players table into rows, keeping their file order, and answers which row a given
 * MPRIS bus name or bundle identifier belongs to. Bus-name lookups go through namesPlayer, so a
 * name with an instance suffix still maps to its row. preferenceOfBusName reuses the same matching
 * to rank a name within its row.
 */
#include "host/players/model/PlayersTable.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace zentrel::host {
namespace {

// MPRIS lets a player that runs more than once add ".instance<pid>" or a similar suffix.
bool namesPlayer(const std::string& busName, const std::string& wellKnownName) {
  if (busName == wellKnownName) return true;
  // Example: for "org.mpris.MediaPlayer2.foo", the name "org.mpris.MediaPlayer2.foo.instance42"
  // matches. "org.mpris.MediaPlayer2.foobar" does not, because no dot follows the prefix, and
  // neither does the prefix with a bare trailing dot.
  return busName.size() > wellKnownName.size() + 1 && busName.compare(0, wellKnownName.size(), wellKnownName) == 0 &&
         busName[wellKnownName.size()] == '.';
}

}  // namespace

std::optional<PlayersTable> PlayersTable::parse(const std::string& text, std::string& error) {
  try {
    // at() throws for a missing required key and get() throws for a wrong type. value() gives an
    // empty list only when an optional key is absent; a present key of the wrong type still
    // throws. All of these land in the catch below.
    const auto document = nlohmann::json::parse(text);
    std::vector<Player> players;
    for (const auto& row : document.at("players")) {
      players.push_back({row.at("bundleIdentifier").get<std::string>(), row.at("localizedName").get<std::string>(),
                         row.at("notification").get<std::string>(),
                         row.at("busNames").get<std::vector<std::string>>(),
                         row.value("desktopFiles", std::vector<std::string>{}),
                         row.value("defaultHandlerTypes", std::vector<std::string>{})});
    }
    return PlayersTable(std::move(players));
  } catch (const nlohmann::json::exception& exception) {
    error = exception.what();
    return std::nullopt;
  }
}

std::optional<PlayersTable> PlayersTable::load(const std::filesystem::path& file, std::string& error) {
  std::ifstream stream(file);
  if (!stream) {
    error = "cannot read " + file.string();
    return std::nullopt;
  }
  std::ostringstream text;
  text << stream.rdbuf();
  return parse(text.str(), error);
}

const PlayersTable::Player* PlayersTable::playerForBusName(const std::string& busName) const {
  for (const auto& player : rows)
    for (const auto& name : player.busNames)
      if (namesPlayer(busName, name)) return &player;
  return nullptr;
}

const PlayersTable::Player* PlayersTable::playerForBundleIdentifier(const std::string& bundleIdentifier) const {
  for (const auto& player : rows)
    if (player.bundleIdentifier == bundleIdentifier) return &player;
  return nullptr;
}

std::size_t PlayersTable::preferenceOfBusName(const std::string& busName) const {
  const auto* player = playerForBusName(busName);
  if (!player) return npos;
  for (std::size_t index = 0; index < player->busNames.size(); ++index)
    if (namesPlayer(busName, player->busNames[index])) return index;
  return npos;
}

}  // namespace zentrel::host
