// The game start-up loads the battle tables with their pictures and sounds.
#include <gtest/gtest.h>

#include "data/item_db.h"
#include "data/se_effect_table.h"
#include "data/skill_table.h"
#include "tests/spine_harness.h"

namespace {

TEST(SpineTables, StartUpLoadsEveryEffectPictureAndSound) {
  qmtest::GameOptions options;
  options.shippedFiles = true;
  qmtest::GameRun game(options);
  ASSERT_TRUE(game.RunFrames(1));
  ASSERT_FALSE(g_EffectTable.empty());
  ASSERT_FALSE(g_SeTable.empty());
  for (const auto& [id, effect] : g_EffectTable) {
    EXPECT_GT(effect.sprite, 0) << "effect " << id;
    EXPECT_GT(effect.width, 1) << "effect " << id;
    EXPECT_GT(effect.height, 1) << "effect " << id;
  }
  for (const auto& [id, sound] : g_SeTable) EXPECT_GT(sound, 0) << "sound " << id;
  EXPECT_FALSE(g_ItemDb.weapons.empty());
}

}  // namespace
