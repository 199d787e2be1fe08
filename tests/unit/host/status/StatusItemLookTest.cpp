/*
 * Checks the status item that a StatusMenuController sets up for each setting and track state. The
 * menu_bar_icon image always stays, and the label shows the song title only when the setting is
 * Song, the title is not empty and the player is not stopped. Each row builds a fresh world with
 * the Music app running and scripted answers. It then writes the setting to the standard defaults
 * and wakes a new controller from its nib.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Global/Global.h"
#include "app/StatusMenuController.h"
#include "host/status/model/StatusItemLook.h"
#include "kit/appkit/Image.h"
#include "kit/foundation/UserDefaults.h"
#include "support/AppWorld.h"
#include "support/ScriptedHandlers.h"
#include "support/Text.h"

namespace {

using kit::ScriptValue;

TEST(StatusItemLook, TheIconStaysAndTheTextGoesBesideIt) {
  const struct {
    const char* name;
    const char* setting;
    std::string title;
    const char* state;
    std::string label;
  } cases[] = {
      {"the icon alone", "Icon", "Song", "Playing", ""},
      {"the song beside the icon", "Song", "Song", "Playing", "Song"},
      // Nothing to read: the icon is all the panel shows.
      {"an empty title", "Song", "", "Playing", ""},
      {"a stopped player", "Song", "Song", "Stopped", ""},
      // One character to the item's count of 45, a megabyte to the panel that draws it.
      {"a letter under a megabyte of accents", "Song", "a" + testsupport::repeated("\u0301", 1 << 19), "Playing",
       "\u2026"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    testsupport::AppWorld world;
    testsupport::ScriptedHandlers script;
    world.workspace.setRunning(zentrel::musicBundleIdentifier);
    script.answers["getAppleMusicCurrentTrackInfoAS"] = ScriptValue::list(
        {ScriptValue::text(row.title), ScriptValue::text("Band"), ScriptValue::text("Album"), ScriptValue::number(200)});
    script.answers["getAppleMusicPlayerStateAS"] = ScriptValue::text(row.state);
    kit::UserDefaults::standard().setString(row.setting, "statusBarTrackInfo");
    const auto controller = std::make_shared<zentrel::StatusMenuController>();
    controller->awakeFromNib();

    // statusItemLook reads the icon and label off the item's button. A title of one letter under
    // 2^19 combining accents comes out as a lone ellipsis.
    const zentrel::host::StatusItemLook look = zentrel::host::statusItemLook(*controller->statusItem().button());
    ASSERT_TRUE(kit::Image::named("menu_bar_icon"));
    EXPECT_EQ(look.icon, kit::Image::named("menu_bar_icon"));
    EXPECT_EQ(look.label, row.label);
  }
}

}  // namespace
