// The whole road of the game as one key script on the record backend and the virtual
// clock: the logo, the title, a new game with the fencer renamed on the kana grid, the
// town's formation, shop and equipment, the first floor, back to the town by the stairs,
// the inn and a save, the title, and the save loaded into the town again; the party's
// state is checked at every arrival.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/scene_id.h"
#include "dungeon/dungeon.h"
#include "dungeon/dungeon_scene.h"
#include "game/global_objects.h"
#include "platform/harness/harness.h"
#include "scenes/town_scene.h"
#include "tests/spine_harness.h"
#include "tests/test_util.h"

namespace {

PlayerData& Party() { return g_Session.party; }

// The party as one line: names, levels and HP, formation, gold, what each member uses,
// the items and the deepest floor.
std::string PartyLine() {
  const PlayerData& p = Party();
  std::ostringstream out;
  for (const CharacterRecord& m : p.members)
    out << m.name << " L" << m.level << " " << m.hp << "/" << m.maxHp << " exp " << m.exp << "; ";
  out << "formation";
  for (int m : p.formation) out << " " << m;
  out << "; gold " << p.gold << "; weapons " << (p.members[0].weapon ? p.members[0].weapon->id : -1) << "/"
      << (p.members[1].glove ? p.members[1].glove->id : -1) << "/" << (p.members[2].staff ? p.members[2].staff->id : -1)
      << "; armour";
  for (const CharacterRecord& m : p.members) out << " " << (m.armor ? m.armor->id : -1);
  out << "; items";
  for (const InventoryEntry& e : p.items) out << " " << e.record->id;
  out << "; armours owned";
  for (const InventoryEntry& e : p.armors) out << " " << e.record->id;
  out << "; deepest " << p.deepestFloor;
  return out.str();
}

// One leg of the road: keys pressed a few frames apart (a walking key is followed by the
// step's frames, a 0 is a frame without keys), then frames until the scene of arrival
// stands, then the checks.
struct Leg {
  const char* what;
  std::vector<int> keys;
  int arrival;
  std::function<void(const std::string& before)> check;
};

constexpr int kWalk = 0x10000;  // a key flag: the party walks or turns, wait for it

void Play(qmtest::GameRun& game, const Leg& leg) {
  SCOPED_TRACE(leg.what);
  const std::string before = PartyLine();
  for (int key : leg.keys) {
    if (key == 0) {
      game.RunFrames(1);
      continue;
    }
    qmtest::Tap(game, key & 0xffff);
    if (key & kWalk) {
      for (int i = 0; i < 120 && g_DungeonScene.motion != MOTION_IDLE; ++i) game.RunFrames(1);
    } else {
      game.RunFrames(4);
    }
  }
  ASSERT_TRUE(qmtest::RunUntilScene(game, leg.arrival, 600));
  game.RunFrames(2);
  leg.check(before);
}

TEST(WholeRoad, LogoToANewGameTheTownTheDungeonBackASaveAndItsLoadIntoTheTown) {
  qmtest::GameOptions options;
  options.shippedFiles = true;
  options.keepRecords = false;
  options.config = qmtest::ConfigFields(0, 1);
  qmtest::GameRun game(options);
  const std::string yuu = "ユウ";  // CP932, as the game holds names
  std::string saved;
  constexpr int kUp = VK_UP, kDown = VK_DOWN, kLeft = VK_LEFT, kRight = VK_RIGHT, kOk = VK_RETURN, kBack = VK_ESCAPE;
  auto repeat = [](int key, int times) { return std::vector<int>(static_cast<size_t>(times), key); };
  auto join = [](std::initializer_list<std::vector<int>> parts) {
    std::vector<int> out;
    for (const auto& part : parts)
      for (int key : part) out.push_back(key);
    return out;
  };

  const std::vector<Leg> road = {
      {"the logo gives way to the title", {}, SCENE_TITLE, [](const std::string&) {
         EXPECT_EQ(g_ActiveScene, SCENE_TITLE);
       }},
      {"New Game: the fencer renamed Yuu on the kana grid, then start",
       // レオン's three characters deleted; ユ (row 5, column 16) and ウ (row 4, column 2)
       // typed; the done button (row 8, column 18); the start button.
       join({{kOk, kOk}, repeat(VK_BACK, 3), repeat(kLeft, 4), repeat(kDown, 5), {kOk}, repeat(kRight, 6), {kUp, kOk},
             repeat(kRight, 16), repeat(kDown, 4), {kOk}, repeat(kRight, 3), {kOk}}),
       SCENE_TOWN, [&](const std::string&) {
         EXPECT_EQ(Party().members[0].name, yuu);
         EXPECT_EQ(Party().members[1].name, std::string("ゴウ"));
         EXPECT_TRUE(Party().formation.empty()) << "a new party stands in no formation";
         EXPECT_EQ(Party().gold, 200);
         EXPECT_EQ(Party().deepestFloor, 1);
       }},
      {"town: all three into the formation, a cloak bought and put on the mage, then area 1",
       join({{kOk, kOk, kOk, kOk, kOk},                          // formation: three rows, then done
             repeat(kDown, 3), {kOk, kOk}, repeat(kDown, 3), {kOk}, // the shop: buy, armour
             {kUp, kOk, kOk}, {kBack, kBack, kBack},               // the last armour, the cloak, yes
             {kUp, kOk}, repeat(kRight, 2), {kOk, kDown, kOk, kOk}, // equipment: the mage's armour, the cloak
             {kBack, kBack, kBack}, repeat(kDown, 3), {kOk, kOk}}), // the area list: area 1
       SCENE_DUNGEON, [&](const std::string& before) {
         EXPECT_NE(PartyLine(), before);
         EXPECT_EQ(Party().formation, (std::vector<int>{0, 1, 2}));
         EXPECT_EQ(Party().gold, 50);
         ASSERT_NE(Party().members[2].armor, nullptr);
         EXPECT_EQ(Party().members[2].armor->id, 12) << "the traveller's cloak";
         EXPECT_TRUE(Party().FindOwnedArmor(12));
         EXPECT_EQ(g_Dungeon.requestedFloor, 1);
         EXPECT_EQ(g_DungeonScene.cellX, 12);
         EXPECT_EQ(g_DungeonScene.cellY, 21);
       }},
      {"floor 1: a step west and back, a turn to the up stairs, pushed: escape",
       {'I' | kWalk, 'K' | kWalk, 'U' | kWalk, 'I' | kWalk, kOk}, SCENE_TOWN, [&](const std::string& before) {
         EXPECT_EQ(PartyLine(), before) << "the walk changed nothing of the party";
         EXPECT_EQ(g_TownScene.mainCursor, 0);
       }},
      {"town: a night at the inn, its night passing, then a save in DATA1",
       join({repeat(kDown, 4), {kOk, kUp, kOk}, repeat(0, 60), repeat(kDown, 2), {kOk, kOk, kBack}}), SCENE_TOWN,
       [&](const std::string&) {
         EXPECT_EQ(Party().gold, 47) << "a night for levels 1 + 1 + 1";
         for (const CharacterRecord& m : Party().members) EXPECT_EQ(m.hp, m.maxHp);
         EXPECT_TRUE(std::filesystem::exists(game.folder() + "/Data/Player/Save0.csv"));
         ASSERT_EQ(g_TownScene.slotInfos.size(), 5u);
         EXPECT_EQ(g_TownScene.slotInfos[0].size(), 7u);
         saved = PartyLine();
       }},
      {"back to the title", join({{kDown, kOk, kUp, kOk}}), SCENE_TITLE, [&](const std::string&) {}},
      {"Load Game: DATA1, yes", {kDown, kOk, kOk, kOk}, SCENE_TOWN, [&](const std::string&) {
         EXPECT_EQ(PartyLine(), saved);
         EXPECT_EQ(Party().members[0].name, yuu);
       }},
  };
  for (const Leg& leg : road) {
    Play(game, leg);
    if (HasFatalFailure()) return;
  }
}

}  // namespace
