// The shop: a purchase of each kind with enough gold and with too little, the owned list
// kept dearest first, what is refused (owned, too dear, a category with nothing left, a
// record the full table lacks), the prompt's "いいえ", and the list's wrap at both ends.
#include <gtest/gtest.h>

#include "tests/town_run.h"

namespace {

using namespace qmtest;

// Opens the shop's list of `category` and highlights its entry `entry` (within the first
// six rows).
bool OpenList(TownRun& run, int category, int entry) {
  TownRun::town().mainCursor = TOWN_SHOP;
  std::vector<int> keys = {kOk, kOk};
  keys.insert(keys.end(), static_cast<std::size_t>(category), kDown);
  keys.push_back(kOk);
  keys.insert(keys.end(), static_cast<std::size_t>(entry), kDown);
  return run.Keys(keys) && TownRun::town().listOpen == 1;
}

std::vector<int> Ids(const std::vector<InventoryEntry>& list) {
  std::vector<int> ids;
  for (const InventoryEntry& e : list) ids.push_back(e.record->id);
  return ids;
}

struct BuyCase {
  const char* kind;
  int category, entry;
  std::vector<InventoryEntry> PlayerData::*owned;
  int price;
  std::vector<int> ownedAfter;  // ids, dearest first (items by their two keys)
};

const BuyCase kBuyCases[] = {
    {"sword", 0, 1, &PlayerData::weapons, 300, {1, 0}},
    {"glove", 1, 2, &PlayerData::gloves, 1000, {2, 0}},
    {"staff", 2, 4, &PlayerData::staves, 5000, {4, 0}},
    {"armour", 3, 5, &PlayerData::armors, 250, {5}},  // then the three 80-gold ones in any order
    {"item", 4, 1, &PlayerData::items, 200, {1, 1, 2, 11}},  // two herbs come with the new party
};

TEST(TownShop, PurchaseOfEachKindWithEnoughGold) {
  for (const BuyCase& c : kBuyCases) {
    for (int spare : {0, 7}) {  // the exact price leaves nothing
      TownRun run;
      PlayerData& party = TownRun::party();
      party.gold = c.price + spare;
      const std::size_t before = (party.*c.owned).size();
      ASSERT_TRUE(OpenList(run, c.category, c.entry)) << c.kind;
      SoundLog sounds;
      ASSERT_TRUE(run.Keys({kOk}));
      EXPECT_EQ(TownRun::town().buyPromptOpen, 1) << c.kind;
      EXPECT_TRUE(FindText(LastTexts(), "購入しますか？")) << c.kind;
      ASSERT_TRUE(run.Keys({kOk}));
      EXPECT_EQ(sounds.Since(), "confirm buy") << c.kind;
      EXPECT_EQ(TownRun::town().buyPromptOpen, 0);
      EXPECT_EQ(party.gold, spare) << c.kind;
      const std::vector<int> ids = Ids(party.*c.owned);
      ASSERT_EQ(ids.size(), before + 1) << c.kind;
      EXPECT_TRUE(std::equal(c.ownedAfter.begin(), c.ownedAfter.end(), ids.begin())) << c.kind;
      // The entries hold the full table's records, never the shop's copies.
      for (const InventoryEntry& e : party.*c.owned) {
        EXPECT_TRUE(e.record == g_ItemDb.GetWeapon(e.record->id) || e.record == g_ItemDb.GetGlove(e.record->id) ||
                    e.record == g_ItemDb.GetStaff(e.record->id) || e.record == g_ItemDb.GetArmor(e.record->id) ||
                    e.record == g_ItemDb.FindItem(e.record->id))
            << c.kind;
        EXPECT_EQ(e.count, 1);
      }
      // Bought once: now green in the list and refused as owned.
      ASSERT_TRUE(run.Keys({kOk}));
      EXPECT_TRUE(FindText(LastTexts(), "既に所持しています。")) << c.kind;
      EXPECT_EQ(party.gold, spare);
    }
  }
}

TEST(TownShop, TooLittleGoldOrOwnedIsRefusedWithItsMessage) {
  for (const BuyCase& c : kBuyCases) {
    TownRun run;
    PlayerData& party = TownRun::party();
    party.gold = c.price - 1;
    const auto ownedBefore = Ids(party.*c.owned);
    ASSERT_TRUE(OpenList(run, c.category, c.entry));
    SoundLog sounds;
    ASSERT_TRUE(run.Keys({kOk}));
    EXPECT_EQ(sounds.Since(), "error") << c.kind;
    EXPECT_EQ(TownRun::town().buyPromptOpen, 0);
    auto texts = LastTexts();
    EXPECT_TRUE(FindText(texts, "メッセージ")) << c.kind;
    EXPECT_TRUE(FindText(texts, "GOLDが足りません。")) << c.kind;
    EXPECT_FALSE(FindText(texts, "DATA")) << c.kind;  // the message stands in its place
    EXPECT_EQ(party.gold, c.price - 1);
    EXPECT_EQ(Ids(party.*c.owned), ownedBefore);
    ASSERT_TRUE(run.Keys({kUp}));  // a move takes the message away
    EXPECT_EQ(TownRun::town().shopMessageShown, 0);
    EXPECT_TRUE(FindText(LastTexts(), "DATA")) << c.kind;
  }
  // Owned and too dear: owned is said first.
  TownRun run;
  TownRun::party().gold = 50;
  ASSERT_TRUE(OpenList(run, 0, 0));  // the copper sword, 100 gold, owned
  ASSERT_TRUE(run.Keys({kOk}));
  EXPECT_EQ(TownRun::town().shopMessage, "既に所持しています。");
}

TEST(TownShop, PromptRefusedFullyOwnedCategoryAndUnknownRecord) {
  TownRun run;
  PlayerData& party = TownRun::party();
  party.gold = 10000;
  const std::size_t items = party.items.size();
  ASSERT_TRUE(OpenList(run, 4, 1));
  SoundLog sounds;
  ASSERT_TRUE(run.Keys({kOk, kDown, kOk}));  // "いいえ"
  EXPECT_EQ(sounds.Since(), "confirm back cursor");
  EXPECT_EQ(TownRun::town().buyPromptOpen, 0);
  EXPECT_EQ(TownRun::town().yesNoCursor, 0);
  EXPECT_EQ(party.gold, 10000);
  EXPECT_EQ(party.items.size(), items);

  // With every item owned the category cannot be opened.
  for (const ItemRecord& item : g_ItemDb.shopItems) party.items.push_back({g_ItemDb.FindItem(item.id), 1});
  ASSERT_TRUE(run.Keys({kBack}));  // back to the categories
  EXPECT_EQ(TownRun::town().selectOpen, 1);
  sounds.Mark();
  ASSERT_TRUE(run.Keys({kOk}));
  EXPECT_EQ(sounds.Since(), "error");
  EXPECT_EQ(TownRun::town().listOpen, 0);
  EXPECT_EQ(TownRun::town().shopNotOwnedCount, 0);

  // A shop entry whose id the full table lacks is refused rather than bought.
  WeaponRecord& sword = g_ItemDb.shopWeapons[1];
  const int id = sword.id;
  sword.id = 99;
  ASSERT_TRUE(run.Keys({kUp, kUp, kUp, kUp, kOk, kDown}));  // swords, second entry
  sounds.Mark();
  ASSERT_TRUE(run.Keys({kOk, kOk}));
  sword.id = id;
  EXPECT_EQ(sounds.Since(), "confirm error");
  EXPECT_EQ(party.gold, 10000);
  EXPECT_EQ(Ids(party.weapons), std::vector<int>{0});
}

TEST(TownShop, ListWrapsAtBothEnds) {
  struct Case {
    int category;
    std::vector<int> keys;
    int row, scroll;
  };
  // Armour: 13 entries; items: 4.
  const Case cases[] = {
      {3, {kUp}, 5, 7},
      {3, {kUp, kDown}, 0, 0},
      {3, {kDown, kDown, kDown, kDown, kDown, kDown, kDown}, 5, 2},
      {4, {kUp}, 3, 0},
      {4, {kUp, kDown}, 0, 0},
  };
  for (const Case& c : cases) {
    TownRun run;
    ASSERT_TRUE(OpenList(run, c.category, 0));
    ASSERT_TRUE(run.Keys(c.keys));
    EXPECT_EQ(TownRun::town().listRow, c.row) << c.category << " " << c.keys.size();
    EXPECT_EQ(TownRun::town().listScroll, c.scroll) << c.category << " " << c.keys.size();
  }
}

}  // namespace
