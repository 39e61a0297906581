// The map objects through the game's frames: boxes with and without keys, locked and plain
// doors from either side, the stairs prompts, the record of what the party stood next to,
// battle spots, and the message pages with what they show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/scene_id.h"
#include "data/item_db.h"
#include "dungeon/dungeon.h"
#include "dungeon/dungeon_scene.h"
#include "game/global_objects.h"
#include "platform/audio/mixer.h"
#include "platform/runtime/clock.h"
#include "platform/harness/harness.h"
#include "tests/dungeon_harness.h"

namespace {

using qmtest::Place;
using qmtest::PressAndSettle;

CDungeonScene& Scene() { return g_DungeonScene; }
PlayerData& Party() { return g_Session.party; }
CMapData& Map() { return g_Dungeon.mapData; }
int Cell(int x, int y) { return Map().cellType[x * 25 + y]; }

// A corridor along y = 12 from x = 2 to 22 with the objects north of it, each used from
// the corridor (side 2), and behind the doors the cells (13, 10) and (15, 10). South of the
// corridor a battle spot at (4, 13). Up stairs at (1, 12) used from x+1 and at (20, 13)
// used from x+1 (so not from the corridor above it).
qmtest::DungeonStart Corridor() {
  qmtest::DungeonStart start;
  start.grid = qmtest::WalledGrid({"2-22,12", "13,10", "15,10", "4,13"});
  auto set = [&](int x, int y, char c) { start.grid[static_cast<size_t>(y)][static_cast<size_t>(x)] = c; };
  for (int x : {3, 5, 7, 9, 11}) set(x, 11, '7');
  set(13, 11, '8');
  set(15, 11, '9');
  set(17, 11, '8');
  set(19, 11, '5');
  set(21, 11, '6');
  set(1, 12, '5');
  set(20, 13, '5');
  start.objects = {
      "2,12,2,0",
      "3,11,7,2,-1,0,1",   // a herb
      "5,11,7,2,9,1,6",    // locked by the red key: the swift shoes
      "7,11,7,2,-1,0,9",   // the red key
      "9,11,7,2,-1,0,12",  // the fire crest, a skill key
      "11,11,7,2,-1",      // nothing in it
      "13,11,8,2,5",       // the copper door
      "15,11,9,2,-1",      // a plain door
      "17,11,8,2,-1",      // a locked door that needs no key
      "19,11,5,2,3,3",
      "21,11,6,2,4,4",
      "1,12,5,3,3,3",
      "20,13,5,3,3,3",
      "4,13,4,0,0,2",
  };
  return start;
}

// Pushes forward from (x, 12) facing y-1, then closes what the push opened.
void Push(qmtest::GameRun& game, int x, int facing = 0, int y = 12) {
  Place(x, y, facing);
  PressAndSettle(game, 'I');
}

// Enter, and a frame with the key up, so that the next press counts as a new one.
void Confirm(qmtest::GameRun& game) {
  qmtest::TapAndRun(game, VK_RETURN);
  game.RunFrames(1);
}

TEST(DungeonEvents, ABoxGivesOneThingOnceAndItsKeyIsOnlyTested) {
  auto game = qmtest::StartDungeon(Corridor());
  auto& progress = Map().treasureProgress[0];
  // Locked, the key not held: recorded as seen, not opened.
  Push(*game, 5);
  EXPECT_EQ(Scene().treasureMessage, TREASURE_LOCKED);
  EXPECT_EQ(Scene().page, PAGE_TREASURE);
  ASSERT_EQ(progress.count(CellKey(5, 11)), 1u);
  EXPECT_TRUE(progress[CellKey(5, 11)].seen);
  EXPECT_FALSE(progress[CellKey(5, 11)].done);
  Confirm(*game);
  EXPECT_EQ(Scene().page, PAGE_NONE);

  // The key from another box joins the items and the keys.
  const size_t items = Party().items.size();
  Push(*game, 7);
  EXPECT_EQ(Scene().treasureMessage, TREASURE_OPENED);
  EXPECT_EQ(Party().items.size(), items + 1);
  ASSERT_EQ(Party().keys.count(9), 1u);
  Confirm(*game);

  // Now the locked box opens: the key is named first, then the find; the key stays.
  Push(*game, 5);
  EXPECT_EQ(Scene().treasureMessage, TREASURE_KEY_USED);
  ASSERT_EQ(Party().accessories.size(), 1u);
  EXPECT_EQ(Party().accessories[0].record->id, 6);
  EXPECT_EQ(Party().accessories[0].count, 1);
  EXPECT_EQ(Party().accessories[0].equipped, 0);
  EXPECT_TRUE(progress[CellKey(5, 11)].done);
  EXPECT_EQ(Party().keys.count(9), 1u);
  Confirm(*game);
  EXPECT_EQ(Scene().treasureMessage, TREASURE_OPENED);
  EXPECT_EQ(Scene().page, PAGE_TREASURE);
  Confirm(*game);
  EXPECT_EQ(Scene().page, PAGE_NONE);
  Push(*game, 5);
  EXPECT_EQ(Scene().treasureMessage, TREASURE_ALREADY_OPEN);
  EXPECT_EQ(Party().accessories.size(), 1u);
  Confirm(*game);

  // A skill key unlocks its slot; an empty box opens and gives nothing.
  const ItemRecord* crest = g_ItemDb.FindItem(12);
  ASSERT_NE(crest, nullptr);
  Party().skillKeys[crest->skillKeySlot] = false;
  Push(*game, 9);
  EXPECT_TRUE(Party().skillKeys[crest->skillKeySlot]);
  Confirm(*game);
  const size_t before = Party().items.size();
  Push(*game, 11);
  EXPECT_EQ(Scene().treasureMessage, TREASURE_OPENED);
  EXPECT_EQ(Party().items.size(), before);
  EXPECT_TRUE(progress[CellKey(11, 11)].done);
  Confirm(*game);

  // Only a forward push from the front opens a box: not a step back, a strafe, or a side.
  for (auto [facing, key] : {std::pair{2, int{'K'}}, std::pair{1, int{'L'}}, std::pair{3, int{'J'}}}) {
    Place(3, 12, facing);
    PressAndSettle(*game, key);
    EXPECT_EQ(Scene().treasureMessage, 0) << "facing " << facing;
    EXPECT_FALSE(progress[CellKey(3, 11)].done);
  }
}

TEST(DungeonEvents, DoorsOpenFromTheirFrontWithTheirKeyAndPlainDoorsFromEitherSide) {
  auto game = qmtest::StartDungeon(Corridor());
  auto& progress = Map().doorProgress[0];
  // From behind, a locked door has no keyhole; from the front it wants its key.
  Push(*game, 13, 2, 10);
  EXPECT_EQ(Scene().doorMessage, DOOR_NO_KEYHOLE);
  EXPECT_EQ(progress.count(CellKey(13, 11)), 0u);
  Confirm(*game);
  Push(*game, 13);
  EXPECT_EQ(Scene().doorMessage, DOOR_LOCKED);
  EXPECT_EQ(Cell(13, 11), 8);
  Confirm(*game);
  Party().keys[5] = g_ItemDb.FindItem(5);
  Push(*game, 13);
  EXPECT_EQ(Scene().doorMessage, DOOR_KEY_USED);
  EXPECT_EQ(Cell(13, 11), 0);
  EXPECT_TRUE(progress[CellKey(13, 11)].done);
  EXPECT_EQ(Party().keys.count(5), 1u);
  Confirm(*game);
  EXPECT_EQ(Scene().doorMessage, DOOR_OPENED);
  Confirm(*game);
  // The opened door is open ground now, and its back shows nothing any more.
  Push(*game, 13);
  EXPECT_EQ(Scene().cellY, 11);
  EXPECT_EQ(Scene().doorMessage, 0);
  Push(*game, 13, 2, 10);
  EXPECT_EQ(Scene().doorMessage, 0);

  Push(*game, 17);
  EXPECT_EQ(Scene().doorMessage, DOOR_OPENED);
  Confirm(*game);
  EXPECT_EQ(Scene().page, PAGE_NONE);
  Push(*game, 15, 2, 10);
  EXPECT_EQ(Scene().doorMessage, DOOR_OPENED);
  EXPECT_EQ(Cell(15, 11), 0);
  Confirm(*game);
}

TEST(DungeonEvents, StairsRaiseTheirPromptOnlyFromTheirFront) {
  auto game = qmtest::StartDungeon(Corridor());
  // The prompt opens in the frame of the push; Esc cancels it.
  Push(*game, 19);
  EXPECT_EQ(Scene().upStairsPrompt, 1);
  EXPECT_EQ(Scene().page, PAGE_ESCAPE_PROMPT);
  EXPECT_EQ(Scene().stairsRecord.x, 19);
  EXPECT_EQ(Scene().stairsRecord.targetX, 3);
  qmtest::TapAndRun(*game, VK_ESCAPE);
  EXPECT_EQ(Scene().page, PAGE_NONE);
  EXPECT_EQ(Scene().upStairsPrompt, 0);
  Push(*game, 21);
  EXPECT_EQ(Scene().downStairsPrompt, 1);
  EXPECT_EQ(Scene().page, PAGE_DOWN_PROMPT);
  EXPECT_EQ(Scene().stairsRecord.targetX, 4);
  qmtest::TapAndRun(*game, VK_ESCAPE);
  EXPECT_EQ(Scene().page, PAGE_NONE);
  // From the stairs' side nothing; nor by strafing left against up stairs.
  Push(*game, 20, 2);
  Place(2, 12, 0);
  PressAndSettle(*game, 'J');
  EXPECT_EQ(Scene().upStairsPrompt, 0);
  // The tutorial's floor has no stairs to take.
  g_Dungeon.requestedFloor = g_Dungeon.loadedFloor = 0;
  Push(*game, 19);
  EXPECT_EQ(Scene().upStairsPrompt, 0);
  g_Dungeon.requestedFloor = g_Dungeon.loadedFloor = 1;
}

// A push whose frame also asks to go back (F or Esc) raises its page for the player to
// read: that frame's back does not close it, nor does it pass on to the menu.
TEST(DungeonEvents, APageRaisedInAFrameTakesNoBackFromIt) {
  const struct {
    int x, page;
  } cases[] = {{3, PAGE_TREASURE}, {17, PAGE_DOOR}, {19, PAGE_ESCAPE_PROMPT}, {21, PAGE_DOWN_PROMPT}};
  for (const auto& c : cases) {
    auto game = qmtest::StartDungeon(Corridor());
    Place(c.x, 12, 0);
    qm::harness::PressKey('I');
    Scene().ReadInput(nullptr);
    qm::harness::ReleaseKey('I');
    Scene().menuRequest = 1;
    Scene().Update(&g_Scene, &g_Dungeon, 0, &g_DungeonHidden);
    EXPECT_EQ(Scene().page, c.page) << c.x;
    EXPECT_EQ(g_DungeonHidden, 0) << c.x;
    game->RunFrames(1);
    EXPECT_EQ(Scene().page, c.page) << c.x;
    if (c.page == PAGE_TREASURE) {
      EXPECT_EQ(Scene().treasureMessage, TREASURE_OPENED);
    }
    if (c.page == PAGE_DOOR) {
      EXPECT_EQ(Scene().doorMessage, DOOR_OPENED);
    }
  }
}

TEST(DungeonEvents, StandingNextToObjectsRecordsThemOnceAndDownStairsRaiseTheDeepestFloor) {
  auto game = qmtest::StartDungeon(Corridor());
  // The start cell's neighbours were scanned on arrival: the stairs at (1, 12).
  ASSERT_EQ(Map().stairsProgress[0].count(CellKey(1, 12)), 1u);
  EXPECT_EQ(Map().stairsProgress[0][CellKey(1, 12)].extra, 0);
  Party().deepestFloor = 1;
  Place(20, 12, 3);
  PressAndSettle(*game, 'I');  // to (21, 12), beside the down stairs
  const ProgressEntryEx& down = Map().stairsProgress[0][CellKey(21, 11)];
  EXPECT_TRUE(down.seen);
  EXPECT_EQ(down.extra, 1);
  EXPECT_EQ(Party().deepestFloor, 2);
  // Again: nothing changes; a deeper record is never lowered.
  Party().deepestFloor = 3;
  Scene().ScanNeighbours(&g_Dungeon);
  EXPECT_EQ(Party().deepestFloor, 3);
  // Down stairs on floor 4 lead nowhere deeper: the deepest floor stays one of the four.
  g_Dungeon.requestedFloor = g_Dungeon.loadedFloor = 4;
  Scene().ScanNeighbours(&g_Dungeon);
  EXPECT_EQ(Party().deepestFloor, 4);
  g_Dungeon.requestedFloor = g_Dungeon.loadedFloor = 1;
  // A box next to the cell stepped on is recorded, unopened; one further on is not.
  Place(4, 12, 3);
  PressAndSettle(*game, 'I');
  auto& boxes = Map().treasureProgress[0];
  ASSERT_EQ(boxes.count(CellKey(5, 11)), 1u);
  EXPECT_TRUE(boxes[CellKey(5, 11)].seen);
  EXPECT_FALSE(boxes[CellKey(5, 11)].done);
  EXPECT_EQ(boxes.count(CellKey(7, 11)), 0u);
}

TEST(DungeonEvents, ABattleSpotNotWonRequestsItsFightOnEveryArrivalBeforeAnyDraw) {
  auto game = qmtest::StartDungeon(Corridor());
  Scene().encounterRate = 100;  // a random battle would be certain
  Place(4, 12, 2);
  PressAndSettle(*game, 'I');
  EXPECT_TRUE(Scene().spotBattlePending);
  EXPECT_EQ(Scene().spotRecord, &Map().battleSpots.at(CellKey(4, 13)));
  EXPECT_EQ(Scene().encounterPending, 0);
  EXPECT_EQ(Scene().queueActive, 0) << "no turn toward an opening for a spot";
  EXPECT_EQ(Scene().encounterRate, 100) << "the spot does not reset the gauge";
  ASSERT_EQ(Map().spotProgress[0].count(CellKey(4, 13)), 1u);
  // Once won, the party walks over it.
  Scene().spotBattlePending = false;
  Map().spotProgress[0][CellKey(4, 13)].done = true;
  Scene().encounterRate = 10;
  Place(4, 12, 2);
  PressAndSettle(*game, 'I');
  EXPECT_FALSE(Scene().spotBattlePending);
}

TEST(DungeonEvents, MessagePagesFreezeWalkingAndShowTheirTexts) {
  for (int screen : {1, 2}) {
    qmtest::DungeonStart start = Corridor();
    start.screen = screen;
    auto game = qmtest::StartDungeon(start);
    const float s = screen == 1 ? 1.0f : 1.28f;
    const float w = screen == 1 ? 800.0f : 1024.0f, h = screen == 1 ? 600.0f : 768.0f;
    const int sounds = qm::audio::PlayingCount(qm::audio::Group::kEffects);
    Party().keys[9] = g_ItemDb.FindItem(9);
    Push(*game, 5);
    EXPECT_EQ(qm::audio::PlayingCount(qm::audio::Group::kEffects), sounds + 1) << "the key sound";
    // While the page is up the walking keys walk nowhere.
    PressAndSettle(*game, 'K');
    EXPECT_EQ(Scene().cellY, 12);
    int frame = qm::clock::FrameCount();
    game->RunFrames(1);
    auto texts = [&] {
      std::vector<qm::e3d::DrawRecord> out;
      for (const auto& r : qmtest::FrameRecords(frame))
        if (r.kind == qm::e3d::RecordKind::kText && r.id != -1) out.push_back(r);
      return out;
    };
    const auto keyUsed = texts();
    ASSERT_EQ(keyUsed.size(), 1u);
    const std::string line = g_ItemDb.FindItem(9)->name + "を使った。";
    EXPECT_EQ(keyUsed[0].text, line);
    EXPECT_EQ(keyUsed[0].x, static_cast<int>(w / 2 - static_cast<float>(line.size()) * 15 * s / 2));
    EXPECT_EQ(keyUsed[0].y, static_cast<int>(h / 2 - 15 * s));
    EXPECT_EQ(keyUsed[0].fontHeight, static_cast<int>(23 * s));
    const auto panel = qmtest::SpriteDraws(frame, "Menu7.png");
    ASSERT_EQ(panel.size(), 1u);
    EXPECT_FLOAT_EQ(panel[0].x, w / 2 - 250 * s);
    EXPECT_FLOAT_EQ(panel[0].y, h / 2 - 75 * s);
    EXPECT_NEAR(panel[0].right - panel[0].left, 500 * s, 0.01f);
    const auto shade = qmtest::SpriteDraws(frame, "MenuBack.png");
    ASSERT_EQ(shade.size(), 1u);
    EXPECT_EQ(shade[0].a, 128);

    // Esc closes like a confirm: the find comes next.
    qmtest::TapAndRun(*game, VK_ESCAPE);
    EXPECT_EQ(Scene().treasureMessage, TREASURE_OPENED);
    frame = qm::clock::FrameCount();
    game->RunFrames(1);
    const auto opened = texts();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].text, "宝箱を開けた。");
    EXPECT_EQ(opened[0].x, static_cast<int>(w / 2 - 105 * s));
    EXPECT_EQ(opened[1].text, g_ItemDb.FindAccessory(6, nullptr)->name + "を手に入れた");
    EXPECT_EQ(opened[1].y, static_cast<int>(h / 2));
    Confirm(*game);
    EXPECT_EQ(Scene().page, PAGE_NONE);
    frame = qm::clock::FrameCount();
    game->RunFrames(1);
    EXPECT_TRUE(texts().empty()) << "nothing over the view while walking";
    // An empty box shows only that it was opened.
    Push(*game, 11);
    frame = qm::clock::FrameCount();
    game->RunFrames(1);
    ASSERT_EQ(texts().size(), 1u);
    Confirm(*game);
  }
}

}  // namespace
