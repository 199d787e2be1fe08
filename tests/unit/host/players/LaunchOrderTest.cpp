/*
 * Checks launchOrder, which ranks a player row's desktop entries for starting it: the first
 * default handler that is one of the row's entries moves to the front, and the rest keep the
 * table's order, each once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/players/model/LaunchOrder.h"

namespace {

using zentrel::host::PlayersTable;

TEST(LaunchOrder, TheDefaultAudioApplicationComesFirstWhenItIsThePlayers) {
  // The fifth field lists the row's desktop entries in table order, and the sixth lists the media
  // types whose default handlers are consulted.
  const PlayersTable::Player music{"com.apple.Music", "Music", "n", {}, {"rhythmbox.desktop", "audacious.desktop", "mpv.desktop"},
                                   {"audio/mpeg", "audio/flac"}};
  using Entries = std::vector<std::string>;
  static const struct {
    const char* name;
    Entries defaultHandlers;
    Entries expected;
  } cases[] = {
      {"no default application: the table's order", {}, {"rhythmbox.desktop", "audacious.desktop", "mpv.desktop"}},
      {"the default one first", {"mpv.desktop"}, {"mpv.desktop", "rhythmbox.desktop", "audacious.desktop"}},
      {"a default of another kind is passed over", {"org.gnome.TextEditor.desktop", "audacious.desktop"},
       {"audacious.desktop", "rhythmbox.desktop", "mpv.desktop"}},
      // Both types name the same player: it is tried once.
      {"each entry once", {"mpv.desktop", "mpv.desktop"}, {"mpv.desktop", "rhythmbox.desktop", "audacious.desktop"}},
  };
  // In the third row the first handler is in no desktop list and is skipped, so the second one
  // moves to the front while the other two keep their order.
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(zentrel::host::launchOrder(music, row.defaultHandlers), row.expected);
  }
}

}  // namespace
