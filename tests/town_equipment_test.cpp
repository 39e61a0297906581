// The equipment submenu: each member's weapon of its own kind, armour it may wear, an
// accessory put on and taken off with the worn marks and the analyse flag checked, the
// refusals, and the eight-entry list scrolled to both ends.
#include <gtest/gtest.h>

#include "scenes/town_item_kinds.h"
#include "tests/town_run.h"

namespace {

using namespace qmtest;

constexpr int kListX = 400 - 105;  // the list rows at 800 x 600

// From the main menu or the first level: the member in slot `slot`, its list `kind`
// (0 weapon, 1 armour, 2 accessory) opened, entry `entry` highlighted.
bool OpenEquipList(TownRun& run, int slot, int kind, int entry) {
  std::vector<int> keys;
  if (!TownRun::town().submenuOpen) {
    TownRun::town().mainCursor = TOWN_EQUIPMENT;
    keys.push_back(kOk);
  }
  keys.insert(keys.end(), static_cast<std::size_t>(slot), kRight);
  keys.push_back(kOk);
  keys.insert(keys.end(), static_cast<std::size_t>(kind), kDown);
  keys.push_back(kOk);
  keys.insert(keys.end(), static_cast<std::size_t>(entry), kDown);
  return run.Keys(keys) && TownRun::town().listOpen == 1;
}

// The same and a confirm on the entry.
bool Equip(TownRun& run, int slot, int kind, int entry) {
  return OpenEquipList(run, slot, kind, entry) && run.Keys({kOk});
}

// Back from the list to the first level, the cursor on the first member again.
bool LeaveList(TownRun& run, int slot) {
  std::vector<int> keys = {kBack, kBack};
  keys.insert(keys.end(), static_cast<std::size_t>(slot), kLeft);
  return run.Keys(keys);
}

std::vector<int> Marks(const PlayerData& party) {
  std::vector<int> marks;
  for (const AccessoryEntry& e : party.accessories) marks.push_back(e.equipped);
  return marks;
}

TEST(TownEquipment, EachMemberChangesWeaponArmourAndAccessory) {
  for (int m = 0; m < 3; ++m) {
    TownRun run;
    PlayerData& party = TownRun::party();
    party.gold = 123;
    // A second weapon of each kind, a cloak anyone may wear, and two accessories.
    party.weapons.push_back({g_ItemDb.GetWeapon(2), 1});
    party.gloves.push_back({g_ItemDb.GetGlove(2), 1});
    party.staves.push_back({g_ItemDb.GetStaff(2), 1});
    party.armors.push_back({g_ItemDb.GetArmor(12), 1});
    party.accessories = {{g_ItemDb.FindAccessory(1, nullptr), 1, 0}, {g_ItemDb.FindAccessory(3, nullptr), 1, 0}};
    const PlayerData before = party;

    ASSERT_TRUE(OpenEquipList(run, m, 0, 1));
    SoundLog sounds;
    ASSERT_TRUE(run.Keys({kOk}));
    EXPECT_EQ(sounds.Since(), "confirm") << m;
    ASSERT_NE(WornWeapon(party, m), nullptr);
    EXPECT_EQ(WornWeapon(party, m)->id, 2) << m;
    sounds.Mark();
    ASSERT_TRUE(run.Keys({kOk}));  // the same one again
    EXPECT_EQ(sounds.Since(), "error") << m;
    // The worn one is green, the highlighted others light red.
    auto texts = LastTexts();
    const auto worn = FindText(texts, WornWeapon(party, m)->name, kListX);
    ASSERT_TRUE(worn);
    EXPECT_EQ(worn->r, 204);
    const auto other = FindText(texts, (party.*TownItemKind(m).owned)[0].record->name, kListX);
    ASSERT_TRUE(other);
    EXPECT_EQ(other->b, 255);  // white

    // Armour: the member's own, then the cloak (entry 1 of what it may wear).
    ASSERT_TRUE(run.Keys({kBack, kDown, kOk, kDown, kOk}));
    EXPECT_EQ(party.wearableArmors.size(), 2u) << m;
    EXPECT_EQ(party.members[m].armor->id, 12) << m;

    // An accessory on, another over it, then off.
    ASSERT_TRUE(run.Keys({kBack, kDown, kOk, kOk}));
    EXPECT_EQ(party.members[m].accessory->id, 1);
    EXPECT_EQ(Marks(party), (std::vector<int>{1, 0}));
    EXPECT_EQ(party.accessoryFlag, 0);
    ASSERT_TRUE(run.Keys({kDown, kOk}));
    EXPECT_EQ(party.members[m].accessory->id, 3);
    EXPECT_EQ(Marks(party), (std::vector<int>{0, 1}));
    EXPECT_EQ(party.accessoryFlag, 1);  // kind 3 in the formation: the analyse command
    sounds.Mark();
    ASSERT_TRUE(run.Keys({kDown, kOk, kOk}));  // the removal entry, twice
    EXPECT_EQ(sounds.Since(), "confirm cursor error");
    EXPECT_EQ(party.members[m].accessory, nullptr);
    EXPECT_EQ(Marks(party), (std::vector<int>{0, 0}));
    EXPECT_EQ(party.accessoryFlag, 0);

    // Nothing else changed: gold, list order, the other members.
    EXPECT_EQ(party.gold, 123);
    EXPECT_EQ(party.weapons.size(), before.weapons.size());
    EXPECT_EQ(party.weapons[0].record, before.weapons[0].record);
    for (int other = 0; other < 3; ++other) {
      if (other == m) continue;
      EXPECT_EQ(WornWeapon(party, other), WornWeapon(before, other)) << m << " " << other;
      EXPECT_EQ(party.members[other].armor, before.members[other].armor) << m << " " << other;
    }
  }
}

TEST(TownEquipment, MarksFollowTheWearersOfAnAccessoryOwnedTwice) {
  TownRun run;
  PlayerData& party = TownRun::party();
  const AccessoryRecord* ring = g_ItemDb.FindAccessory(1, nullptr);
  party.accessories = {{ring, 1, 0}, {ring, 1, 0}};
  ASSERT_TRUE(Equip(run, 0, 2, 1));  // member 0 takes the second ring
  ASSERT_TRUE(LeaveList(run, 0));
  ASSERT_TRUE(Equip(run, 1, 2, 0));  // member 1 the first
  EXPECT_EQ(Marks(party), (std::vector<int>{1, 1}));
  SoundLog sounds;
  ASSERT_TRUE(run.Keys({kDown, kOk}));  // a ring worn by member 0 is not free
  EXPECT_EQ(sounds.Since(), "cursor error");
  ASSERT_TRUE(run.Keys({kDown, kOk}));  // member 1 takes its ring off
  const std::vector<int> marks = Marks(party);
  EXPECT_EQ(marks[0] + marks[1], 1);  // one ring still worn, whichever entry carries it
  ASSERT_TRUE(LeaveList(run, 1));
  ASSERT_TRUE(Equip(run, 0, 2, 2));  // and member 0 too
  EXPECT_EQ(party.members[0].accessory, nullptr);
  EXPECT_EQ(Marks(party), (std::vector<int>{0, 0}));  // both rings free again
  ASSERT_TRUE(run.Keys({kUp, kUp, kOk}));
  EXPECT_EQ(party.members[0].accessory, ring);
}

TEST(TownEquipment, AnalyseFlagClearsOnRemovalEvenWithAnotherWearer) {
  TownRun run;
  PlayerData& party = TownRun::party();
  const AccessoryRecord* glass = g_ItemDb.FindAccessory(3, nullptr);
  party.accessories = {{glass, 1, 0}, {glass, 1, 0}, {g_ItemDb.FindAccessory(2, nullptr), 1, 0}};
  ASSERT_TRUE(Equip(run, 0, 2, 0));
  ASSERT_TRUE(LeaveList(run, 0));
  ASSERT_TRUE(Equip(run, 1, 2, 1));
  EXPECT_EQ(party.accessoryFlag, 1);
  ASSERT_TRUE(run.Keys({kDown, kDown, kOk}));  // member 1 takes its glass off
  EXPECT_EQ(party.accessoryFlag, 0);
  ASSERT_TRUE(run.Keys({kUp, kOk}));  // the next accessory put on counts the formation again
  EXPECT_EQ(party.accessoryFlag, 1);
}

TEST(TownEquipment, RefusalsAndEmptyLists) {
  TownRun run;
  PlayerData& party = TownRun::party();
  party.armors.clear();
  party.accessories.clear();
  party.members[0].weapon = nullptr;
  TownRun::town().mainCursor = TOWN_EQUIPMENT;
  ASSERT_TRUE(run.Keys({kOk}));
  EXPECT_EQ(FindText(LastTexts(), "装備無し")->y, 230);  // the first level's weapon line
  SoundLog sounds;
  ASSERT_TRUE(run.Keys({kOk, kDown, kOk}));  // no armour to wear
  EXPECT_EQ(sounds.Since(), "confirm cursor error");
  EXPECT_EQ(TownRun::town().listOpen, 0);
  // Without a weapon no entry of the list is green.
  ASSERT_TRUE(run.Keys({kUp, kOk}));
  for (const auto& t : LastTexts()) EXPECT_FALSE(t.r == 204 && t.g == 255 && t.b == 68) << t.text;
  // No accessory owned: the list is the removal entry alone, refused for a member wearing none.
  ASSERT_TRUE(run.Keys({kBack, kDown, kDown}));
  EXPECT_EQ(TownRun::town().listCount, 1);
  sounds.Mark();
  ASSERT_TRUE(run.Keys({kOk, kOk}));
  EXPECT_EQ(sounds.Since(), "confirm error");
  // Back on "戻る" of the first level closes the submenu.
  ASSERT_TRUE(run.Keys({kBack, kBack, kLeft, kOk}));
  EXPECT_EQ(TownRun::town().submenuOpen, 0);
}

TEST(TownEquipment, EightEntriesScrollToTheRemovalRowAndWrap) {
  TownRun run;
  PlayerData& party = TownRun::party();
  party.accessories.clear();
  for (int id = 1; id <= 7; ++id) party.accessories.push_back({g_ItemDb.FindAccessory(id, nullptr), 1, 0});
  ASSERT_TRUE(Equip(run, 0, 2, 7));
  EXPECT_EQ(TownRun::town().listRow, 5);
  EXPECT_EQ(TownRun::town().listScroll, 2);
  // Entries 2 to 7 shown, the removal entry in the last row.
  const auto texts = LastTexts();
  EXPECT_FALSE(FindText(texts, party.accessories[1].record->name));
  ASSERT_TRUE(FindText(texts, party.accessories[2].record->name, kListX));
  EXPECT_EQ(FindText(texts, party.accessories[2].record->name, kListX)->y, 260);
  const auto removal = FindText(texts, "装備無し", kListX);
  ASSERT_TRUE(removal);
  EXPECT_EQ(removal->y, 260 + 28 * 5);
  EXPECT_EQ(removal->r, 204);  // member 0 wears none: green
  ASSERT_TRUE(run.Keys({kDown}));
  EXPECT_EQ(TownRun::town().listRow, 0);
  EXPECT_EQ(TownRun::town().listScroll, 0);
  ASSERT_TRUE(run.Keys({kUp}));
  EXPECT_EQ(TownRun::town().listRow, 5);
  EXPECT_EQ(TownRun::town().listScroll, 2);
}

}  // namespace
