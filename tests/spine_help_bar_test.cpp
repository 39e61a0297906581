// The key guide's pieces, places and tints.
#include <gtest/gtest.h>

#include "data/player_data.h"
#include "dungeon/dungeon_scene.h"
#include "dungeon/help_bar.h"
#include "game/global_objects.h"
#include "platform/easy3d/easy3d.h"
#include "platform/easy3d/frame_record.h"
#include "tests/spine_harness.h"

namespace {

using qm::e3d::DrawRecord;
using qm::e3d::RecordKind;

// The help-sheet draws of one call.
template <class Draw>
std::vector<DrawRecord> Drawn(Draw&& draw) {
  qm::e3d::ClearRecords();
  E3DBeginSprite();
  draw();
  E3DEndSprite();
  std::vector<DrawRecord> out;
  for (const auto& r : qm::e3d::Records()) {
    if (r.kind == RecordKind::kSprite) out.push_back(r);
  }
  return out;
}

float TopRow(const DrawRecord& r) { return r.v0 * 240.0f; }

TEST(SpineHelpBar, DungeonGuideByBattleState) {
  qmtest::GameOptions options;
  options.config = qmtest::ConfigFields(0, 0);  // 640 x 480: s = 0.8
  qmtest::GameRun game(options);
  // The key guide reads the party record that the dungeon scene owns.
  ASSERT_EQ(g_HelpBar.party, &g_Session.party);
  PlayerData& party = g_Session.party;
  const PlayerData saved = party;
  party.skillKeys[0] = true;
  party.skillKeys[1] = false;
  party.skillKeys[2] = true;
  party.skillKeys[3] = false;

  auto exploring = Drawn([] { g_HelpBar.DrawDungeon(true, 0, 0, 1.5f, false); });
  ASSERT_EQ(exploring.size(), 3u);  // key button, dungeon strip, dash piece
  EXPECT_FLOAT_EQ(TopRow(exploring[0]), 20.0f);
  EXPECT_FLOAT_EQ(exploring[0].y, 10 * 0.8f + 30);
  EXPECT_FLOAT_EQ(TopRow(exploring[1]), 60.0f);
  EXPECT_FLOAT_EQ(exploring[1].x, 12.0f);
  EXPECT_FLOAT_EQ(exploring[1].y, 480 - 24.0f);
  EXPECT_FLOAT_EQ(exploring[1].right - exploring[1].left, 512.0f);  // 640 units at s = 0.8
  EXPECT_FLOAT_EQ(TopRow(exploring[2]), 180.0f);

  auto menu = Drawn([] { g_HelpBar.DrawDungeon(true, 0, 1, 1.5f, false); });
  ASSERT_EQ(menu.size(), 2u);
  EXPECT_FLOAT_EQ(TopRow(menu[1]), 40.0f);

  auto command = Drawn([] { g_HelpBar.DrawDungeon(true, 2, 0, 0.0f, true); });
  ASSERT_EQ(command.size(), 6u);  // button, strip, four icons
  EXPECT_FLOAT_EQ(command[1].x, 15.0f);  // not scaled
  const bool held[4] = {true, false, true, false};
  for (int i = 0; i < 4; ++i) {
    const DrawRecord& icon = command[static_cast<std::size_t>(2 + i)];
    EXPECT_FLOAT_EQ(TopRow(icon), 100.0f + 20 * i);
    EXPECT_FLOAT_EQ(icon.right - icon.left, 32.0f);  // 40 units
    EXPECT_NEAR(icon.x, (615 + 45 * i) * 0.8f, 1e-3);
    EXPECT_EQ(icon.r, held[i] ? 255 : 128) << i;
  }

  auto typing = Drawn([] { g_HelpBar.DrawDungeon(true, 1, 0, 0.0f, true); });
  ASSERT_EQ(typing.size(), 1u);  // only the dimmed key button
  EXPECT_EQ(typing[0].r, 128);

  auto off = Drawn([] { g_HelpBar.DrawDungeon(false, 0, 0, 0.0f, false); });
  ASSERT_EQ(off.size(), 1u);
  EXPECT_FLOAT_EQ(TopRow(off[0]), 0.0f);
  party = saved;
}

TEST(SpineHelpBar, TutorialGuideHasNoKeyButton) {
  qmtest::GameRun game;
  auto before = Drawn([] { g_HelpBar.DrawTutorial(true, 2, true, false); });
  ASSERT_EQ(before.size(), 5u);
  EXPECT_FLOAT_EQ(TopRow(before[0]), 220.0f);
  EXPECT_FLOAT_EQ(before[1].x, 465.0f);
  auto last = Drawn([] { g_HelpBar.DrawTutorial(true, 2, false, true); });
  ASSERT_EQ(last.size(), 1u);
  EXPECT_FLOAT_EQ(TopRow(last[0]), 80.0f);
  EXPECT_TRUE(Drawn([] { g_HelpBar.DrawTutorial(false, 0, false, false); }).empty());
}

}  // namespace
