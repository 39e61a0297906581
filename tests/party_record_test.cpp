/*
 * Checks the party record on its own, with records built by hand and no tables loaded: a fresh
 * party holds nothing, UpdateExpThresholds turns a base, ratio and level into that level's
 * experience bounds without touching the experience held, and the party's lookups go by record id
 * and wearer.
 */
#include <gtest/gtest.h>

#include "data/player_data.h"

namespace {

TEST(PartyRecord, FreshRecordIsEmpty) {
  PlayerData party;
  EXPECT_EQ(party.deepestFloor, 0);
  EXPECT_EQ(party.gold, 0);
  EXPECT_EQ(party.accessoryFlag, 0);
  EXPECT_TRUE(party.formation.empty());
  for (const CharacterRecord& m : party.members) {
    EXPECT_TRUE(m.name.empty());
    EXPECT_EQ(m.weapon, nullptr);
    EXPECT_EQ(m.glove, nullptr);
    EXPECT_EQ(m.staff, nullptr);
    EXPECT_EQ(m.armor, nullptr);
    EXPECT_EQ(m.accessory, nullptr);
    EXPECT_EQ(m.level, 0);
  }
  for (bool key : party.skillKeys) EXPECT_FALSE(key);
  for (int flag : party.memberFlags) EXPECT_EQ(flag, 0);
}

TEST(PartyRecord, ExperienceSeries) {
  // Each level adds a step of base times ratio to the power of that level minus 1. With base 100
  // and ratio 1.5 the steps are 100, 150 and 225, so level 3 starts at 250 and ends at 475.
  struct Case { int base; float ratio; int level; int next; int start; };
  const Case cases[] = {
      {100, 1.0f, 3, 300, 200},
      {100, 1.5f, 2, 250, 100},
      {100, 1.5f, 1, 100, 0},
      {37, 1.2f, 1, 37, 0},
      {100, 0.5f, 1, 100, 0},
      {100, 1.5f, 3, 475, 250},
      {0, 1.0f, 5, 0, 0},
  };
  for (const Case& c : cases) {
    CharacterRecord m;
    m.expBase = c.base;
    m.expRatio = c.ratio;
    m.level = c.level;
    m.exp = 1234;
    m.UpdateExpThresholds();
    EXPECT_EQ(m.nextLevelExp, c.next) << c.base << " " << c.ratio << " " << c.level;
    EXPECT_EQ(m.levelStartExp, c.start) << c.base << " " << c.ratio << " " << c.level;
    EXPECT_EQ(m.exp, 1234);
  }
}

// A step of 2,000,000,000 times 3 would overflow int from level 2 on, so the end of level 200
// stops at INT_MAX.
TEST(PartyRecord, ExperienceSeriesSaturatesInsteadOfOverflowing) {
  CharacterRecord m;
  m.expBase = 2000000000;
  m.expRatio = 3.0f;
  m.level = 200;
  m.UpdateExpThresholds();
  EXPECT_EQ(m.nextLevelExp, 2147483647);
}

// HasItem searches only the item list, so weapon id 7 is not found as an item, and each Find
// function searches only its own list.
TEST(PartyRecord, OwnershipQueriesCompareIds) {
  ItemRecord potion;
  potion.id = 4;
  WeaponRecord sword;
  sword.id = 7;
  PlayerData party;
  EXPECT_FALSE(party.HasItem(4));
  party.items.push_back({&potion, 1});
  party.items.push_back({&potion, 1});
  party.weapons.push_back({&sword, 1});
  EXPECT_TRUE(party.HasItem(4));
  EXPECT_FALSE(party.HasItem(7));
  EXPECT_TRUE(party.FindOwnedWeapon(7));
  EXPECT_FALSE(party.FindOwnedGlove(7));
  EXPECT_FALSE(party.FindOwnedStaff(7));
  EXPECT_FALSE(party.FindOwnedArmor(7));
}

// Armour with wearer 3 is listed for both member 2 and member 0. The returned vector is the same
// object each time, refilled rather than added to.
TEST(PartyRecord, ListArmorsForFiltersByWearerAndReplacesTheList) {
  ArmorRecord armor[4];
  const int wearers[4] = {0, 3, 2, 1};
  PlayerData party;
  for (int i = 0; i < 4; ++i) {
    armor[i].id = i;
    armor[i].wearer = wearers[i];
    party.armors.push_back({&armor[i], 1});
  }
  std::vector<InventoryEntry>& mage = party.ListArmorsFor(2);
  ASSERT_EQ(mage.size(), 2u);
  EXPECT_EQ(mage[0].record, &armor[1]);
  EXPECT_EQ(mage[1].record, &armor[2]);
  std::vector<InventoryEntry>& fencer = party.ListArmorsFor(0);
  EXPECT_EQ(&fencer, &mage);
  ASSERT_EQ(fencer.size(), 2u);
  EXPECT_EQ(fencer[0].record, &armor[0]);
  EXPECT_EQ(fencer[1].record, &armor[1]);
}

}  // namespace
