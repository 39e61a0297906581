// The key guide's pieces, places and tints, and the shipped sheet's captions clear of the
// pieces drawn over them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/player_data.h"
#include "dungeon/dungeon_scene.h"
#include "dungeon/help_bar.h"
#include "game/global_objects.h"
#include "platform/easy3d/easy3d.h"
#include "platform/easy3d/frame_record.h"
#include "tests/screenshot_image.h"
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

// At each window size the dash piece lies over the walking captions' right end and the skill
// icons over the battle's (in the tutorial further left before its last turn): nothing of
// the shipped sheet's captions may lie under them, where the player would never see it.
TEST(SpineHelpBar, NoCaptionLiesUnderAPieceDrawnOverIt) {
  const qmtest::Shot sheet(std::string(QM_BIN_DIR) + "/Material/Graphic/Help/help.png");
  ASSERT_NE(sheet.surface, nullptr);
  const float unit = static_cast<float>(sheet.surface->w) / 640.0f;
  // Caption pixels: letters are light, the caps' rims and letters warm and dark; the strip
  // behind them is a dark blue.
  auto caption = [](SDL_Color c) { return c.r > 100 || (c.r > c.b + 10 && c.a > 200); };
  for (int screen = 0; screen < 3; ++screen) {
    qmtest::GameOptions options;
    options.config = qmtest::ConfigFields(0, screen);
    qmtest::GameRun game(options);
    const std::vector<DrawRecord> frames[] = {
        Drawn([] { g_HelpBar.DrawDungeon(true, 0, 0, 1.5f, false); }),  // the button, walking, dash
        Drawn([] { g_HelpBar.DrawDungeon(true, 2, 0, 0.0f, true); }),   // the button, battle, icons
        Drawn([] { g_HelpBar.DrawTutorial(true, 2, true, false); }),    // before the last turn, icons
        Drawn([] { g_HelpBar.DrawTutorial(true, 2, true, true); }),     // the last turn, icons
    };
    for (const auto& drawn : frames) {
      // The caption strip is the first piece below the button's rows; what follows is over it.
      auto strip = std::find_if(drawn.begin(), drawn.end(), [](const DrawRecord& r) { return TopRow(r) >= 40; });
      ASSERT_NE(strip, drawn.end());
      const float k = (strip->right - strip->left) / static_cast<float>(sheet.surface->w);  // window px a sheet px
      // The strip's rows clear of its border, and its columns short of its rounded end.
      const int y0 = static_cast<int>((TopRow(*strip) + 4) * unit), y1 = static_cast<int>((TopRow(*strip) + 16) * unit);
      const int x1 = static_cast<int>(630 * unit);
      for (auto over = strip + 1; over != drawn.end(); ++over) {
        const int x0 = static_cast<int>((over->left - strip->x) / k);  // the first column under the piece
        const int hidden = sheet.Pixels(x0, y0, x1, y1, caption);
        EXPECT_EQ(hidden, 0) << "screen " << screen << ": sheet row " << TopRow(*strip) << " from unit " << x0 / unit
                             << ", under the piece of row " << TopRow(*over);
      }
    }
  }
}

}  // namespace
