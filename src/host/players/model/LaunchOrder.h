#pragma once

#include <string>
#include <vector>

#include "host/players/model/PlayersTable.h"

namespace zentrel::host {

// The desktop entries to try, in order, when the user asks to start `player`: the desktop's
// default applications for the player's file types (`defaultHandlers`, as the desktop names
// them) that are entries of this player, then the player's own entries in the table's order;
// each once. A default application of another kind (an editor, a video player) is passed over.
std::vector<std::string> launchOrder(const PlayersTable::Player& player, const std::vector<std::string>& defaultHandlers);

}  // namespace zentrel::host
