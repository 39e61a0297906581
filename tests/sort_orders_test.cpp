/*
 * Checks the comparators of data/sort_orders.h by sorting a few hand-keyed records, or pointers
 * and entries referring to them, with std::sort and comparing the order by address, plus direct
 * calls on single pairs.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "data/sort_orders.h"

namespace {

struct Cell {
  int x;
  int y;
};

TEST(SortOrders, MapObjectsByEitherCoordinate) {
  const Cell a{1, 5}, b{3, 2}, c{2, 9};
  struct Case {
    bool (*less)(const Cell*, const Cell*);
    std::vector<const Cell*> expected;
  };
  // With a(1,5), b(3,2), c(2,9): ascending y gives 2,5,9 so b,a,c; ascending x gives 1,2,3 so
  // a,c,b; each Greater row is that order reversed.
  const Case cases[] = {
      {LessBySecondInt<Cell>, {&b, &a, &c}},
      {LessByFirstInt<Cell>, {&a, &c, &b}},
      {GreaterBySecondInt<Cell>, {&c, &a, &b}},
      {GreaterByFirstInt<Cell>, {&b, &c, &a}},
  };
  for (const Case& k : cases) {
    std::vector<const Cell*> v = {&a, &b, &c};
    std::sort(v.begin(), v.end(), k.less);
    EXPECT_EQ(v, k.expected);
    // std::sort needs a strict weak order, so each comparator must answer false for an element
    // against itself.
    EXPECT_FALSE(k.less(&a, &a));
  }
}

TEST(SortOrders, OwnedEquipmentDearestFirst) {
  WeaponRecord w[3];
  GloveRecord g[2];
  StaffRecord s[2];
  ArmorRecord r[2];
  // Dearest first gives 300, 50, -10, so w[2], w[0], w[1]; -10 coming last shows the key is
  // compared as signed.
  const int prices[3] = {50, -10, 300};
  for (int i = 0; i < 3; ++i) w[i].sortKey = prices[i];
  g[0].sortKey = 1;
  g[1].sortKey = 2;
  s[0].sortKey = 7;
  // Equal keys, so the staff order must answer false.
  s[1].sortKey = 7;
  r[0].sortKey = 100;
  r[1].sortKey = 900;
  std::vector<InventoryEntry> weapons = {{&w[0], 1}, {&w[1], 1}, {&w[2], 1}};
  std::sort(weapons.begin(), weapons.end(), OwnedWeaponPriceGreater);
  EXPECT_EQ(weapons[0].record, &w[2]);
  EXPECT_EQ(weapons[1].record, &w[0]);
  EXPECT_EQ(weapons[2].record, &w[1]);  // signed: -10 is cheapest
  EXPECT_TRUE(OwnedGlovePriceGreater({&g[1], 1}, {&g[0], 1}));
  EXPECT_FALSE(OwnedGlovePriceGreater({&g[0], 1}, {&g[1], 1}));
  // Armour goes through the glove order.
  EXPECT_TRUE(OwnedGlovePriceGreater({&r[1], 1}, {&r[0], 1}));
  EXPECT_FALSE(OwnedStaffPriceGreater({&s[0], 1}, {&s[1], 1}));
}

TEST(SortOrders, AccessoriesLaterRecordsFirst) {
  AccessoryRecord table[3];
  // table[2] appears twice with different third fields; both copies must still come before
  // table[1] and table[0].
  std::vector<AccessoryEntry> owned = {{&table[0], 1, 0}, {&table[2], 1, 0}, {&table[1], 1, 1}, {&table[2], 1, 1}};
  std::sort(owned.begin(), owned.end(), AccessoryEntryGreater);
  EXPECT_EQ(owned[0].record, &table[2]);
  EXPECT_EQ(owned[1].record, &table[2]);
  EXPECT_EQ(owned[2].record, &table[1]);
  EXPECT_EQ(owned[3].record, &table[0]);
  EXPECT_FALSE(AccessoryEntryGreater(owned[0], owned[1]));
}

TEST(SortOrders, ItemsAndShopLists) {
  struct ItemCase { int first, second; };
  // Ascending by first key, then second: (-1,5), (1,2), (1,9), (2,1), which is items 3, 2, 1, 0.
  const ItemCase keys[] = {{2, 1}, {1, 9}, {1, 2}, {-1, 5}};
  ItemRecord items[4];
  std::vector<InventoryEntry> owned;
  for (int i = 0; i < 4; ++i) {
    items[i].sortFirst = keys[i].first;
    items[i].sortSecond = keys[i].second;
    owned.push_back({&items[i], 1});
  }
  std::sort(owned.begin(), owned.end(), LessByTwoKeys);
  EXPECT_EQ(owned[0].record, &items[3]);
  EXPECT_EQ(owned[1].record, &items[2]);
  EXPECT_EQ(owned[2].record, &items[1]);
  EXPECT_EQ(owned[3].record, &items[0]);

  ArmorRecord a, b;
  // The wearer decides before the key: wearer 1 with key 999 still precedes wearer 2 with key 1;
  // once wearers match, key 1 precedes 999.
  a.wearer = 1;
  a.sortKey = 999;
  b.wearer = 2;
  b.sortKey = 1;
  EXPECT_TRUE(ArmorSortLess(a, b));
  b.wearer = 1;
  EXPECT_TRUE(ArmorSortLess(b, a));
  EXPECT_FALSE(ArmorSortLess(a, a));
  ItemRecord x, y;
  // The same rule, with the category in place of the wearer.
  x.category = 0;
  x.sortKey = 500;
  y.category = 1;
  y.sortKey = 10;
  EXPECT_TRUE(ItemSortLess(x, y));
  y.category = 0;
  EXPECT_TRUE(ItemSortLess(y, x));
  WeaponRecord p, q;
  p.sortKey = 100;
  q.sortKey = 50;
  EXPECT_TRUE(WeaponPriceLess(q, p));
  EXPECT_FALSE(WeaponPriceLess(p, p));
  GloveRecord gp, gq;
  gq.sortKey = -1;
  EXPECT_TRUE(GlovePriceLess(gq, gp));
  StaffRecord sp, sq;
  sp.sortKey = 3;
  EXPECT_TRUE(StaffPriceLess(sq, sp));
}

}  // namespace
