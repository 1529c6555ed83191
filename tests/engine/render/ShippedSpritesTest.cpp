// The game's own sprites: every picture file loads without a warning (a bad one would be skipped
// and drawn as the placeholder), and every weapon record has its icon, a 24-pixel square that the
// icon row and the choice dialogs draw at twice that size.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/SpriteLibrary.h"

namespace {

TEST(ShippedSprites, EveryFileLoadsCleanlyAndEveryWeaponHasItsIcon) {
  engine::SpriteLibrary library;
  engine::LogCapture log;
  library.LoadFolder(PAWSTORM_ASSETS_DIR "/sprites");
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();

  const char* const icons[] = {"icon_sword",     "icon_spinner",  "icon_helix",
                               "icon_boomerang", "icon_blaze",    "icon_coin",
                               "icon_heart",     "icon_damage",   "icon_pixelmissile",
                               "icon_magnet",    "icon_critical", "icon_projectile"};
  for (const char* name : icons) {
    SCOPED_TRACE(name);
    const engine::Sprite* icon = library.Find(name);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->width, 24);
    EXPECT_EQ(icon->height, 24);
  }
}

}  // namespace
