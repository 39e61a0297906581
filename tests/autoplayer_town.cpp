// The autoplayer in the town. Every visit runs the same errands in order: all three
// members into the formation (fencer ahead, fighter in the middle, mage behind), nights at
// the inn while anyone is hurt or has a level waiting, the shop (a herb first, then each
// member's next weapon or armour, the cheapest first, then the feather and the dearer
// heals, always keeping enough for a few nights), the best of what is owned put on, a save
// in the slot of the deepest floor reached, and the area to explore next.
#include <algorithm>

#include "data/item_db.h"
#include "dungeon/dungeon.h"
#include "game/global_objects.h"
#include "scenes/town_scene.h"
#include "tests/autoplayer_state.h"

namespace qmtest {

namespace {

constexpr int kHerb = 1, kPotion = 2, kElixir = 3, kFeather = 4;

int Toward(int cursor, int target, int count, int up, int down) {
  const int downSteps = (target - cursor + count) % count;
  return downSteps <= count - downSteps ? down : up;
}

// The key that opens submenu `entry` from wherever the town stands, or 0 once it is open.
int OpenSubmenu(const CTownScene& t, int entry) {
  if (t.submenuOpen) return t.mainCursor == entry ? 0 : VK_ESCAPE;
  if (t.mainCursor != entry) return Toward(t.mainCursor, entry, kTownMenuItems, VK_UP, VK_DOWN);
  return VK_RETURN;
}

// The key toward entry `index` of the open six-row list.
int ListToward(const CTownScene& t, int index) {
  const int entry = t.listScroll + t.listRow;
  if (entry == index) return VK_RETURN;
  return Toward(entry, index, std::max(1, t.listCount), VK_UP, VK_DOWN);
}

// Errands answer the next key, 0 to wait, or done.
struct Step {
  bool done = false;
  int key = 0;
};
Step Done() { return Step{true, 0}; }
Step Key(int key) { return Step{false, key}; }

// --- The formation -----------------------------------------------------------------------

Step Formation(CTownScene& t) {
  static const std::vector<int> kWanted = {0, 1, 2};
  if (Party().formation == kWanted) return Done();
  if (const int key = OpenSubmenu(t, TOWN_FORMATION)) return Key(key);
  const size_t placed = t.newFormation.size();
  if (!std::equal(t.newFormation.begin(), t.newFormation.end(), kWanted.begin()))
    return Key(t.subCursor != 4 ? (t.subCursor < 4 ? VK_DOWN : VK_UP) : VK_RETURN);  // redo
  if (placed == kWanted.size()) return Key(t.subCursor != 3 ? (t.subCursor < 3 ? VK_DOWN : VK_UP) : VK_RETURN);
  const auto row = std::find(t.memberOrder.begin(), t.memberOrder.end(), kWanted[placed]) - t.memberOrder.begin();
  if (t.subCursor != row) return Key(t.subCursor < row ? VK_DOWN : VK_UP);
  return Key(VK_RETURN);
}

// --- The inn ---------------------------------------------------------------------------

bool NeedsRest() {
  for (int m : Party().formation) {
    const CharacterRecord& member = Party().members[m];
    if (member.hp < member.maxHp || LevelsDue(member) > 0) return true;
  }
  return false;
}

Step Inn(AutoplayerState& s, CTownScene& t) {
  const bool open = t.submenuOpen && t.mainCursor == TOWN_INN;
  const bool wanted = NeedsRest() && Party().gold >= t.InnPrice();
  if (!open) return wanted ? Key(OpenSubmenu(t, TOWN_INN)) : Done();
  if (t.innStayed) {
    // The night passes; the level lines wait for a confirm, else the inn closes by itself.
    if (t.innTimer < 180 || t.levelUpMessages.empty()) return Key(0);
    return Key(VK_RETURN);
  }
  if (t.innNoGold || !wanted) return Key(VK_ESCAPE);
  if (t.yesNoCursor != 0) return Key(VK_UP);
  s.figures.innNights += 1;
  s.figures.innGold += t.InnPrice();
  return Key(VK_RETURN);
}

// --- The shop --------------------------------------------------------------------------

struct Buy {
  int category = 0;  // the shop's category: swords, gloves, staves, armour, items
  int index = 0;     // in that category's shop list
  const InventoryRecord* record = nullptr;
};

// The shop list of a category, as records.
std::vector<const InventoryRecord*> ShopList(int category) {
  std::vector<const InventoryRecord*> out;
  auto add = [&out](const auto& list) {
    for (const auto& r : list) out.push_back(&r);
  };
  switch (category) {
    case 0: add(g_ItemDb.shopWeapons); break;
    case 1: add(g_ItemDb.shopGloves); break;
    case 2: add(g_ItemDb.shopStaves); break;
    case 3: add(g_ItemDb.shopArmors); break;
    default: add(g_ItemDb.shopItems); break;
  }
  return out;
}

bool Owns(int category, int id) {
  const PlayerData& p = Party();
  switch (category) {
    case 0: return p.FindOwnedWeapon(id);
    case 1: return p.FindOwnedGlove(id);
    case 2: return p.FindOwnedStaff(id);
    case 3: return p.FindOwnedArmor(id);
    default: return p.HasItem(id);
  }
}

int WeaponLevel(const InventoryRecord* r, int member) {
  if (!r) return 0;
  switch (member) {
    case 0: return static_cast<const WeaponRecord*>(r)->level;
    case 1: return static_cast<const GloveRecord*>(r)->level;
    default: return static_cast<const StaffRecord*>(r)->level;
  }
}

const InventoryRecord* WornWeapon(const CharacterRecord& m, int member) {
  return member == 0 ? static_cast<const InventoryRecord*>(m.weapon)
                     : member == 1 ? static_cast<const InventoryRecord*>(m.glove) : m.staff;
}

const std::vector<InventoryEntry>& OwnedWeapons(int member) {
  const PlayerData& p = Party();
  return member == 0 ? p.weapons : member == 1 ? p.gloves : p.staves;
}

int ArmorValue(const ArmorRecord* a) { return a ? a->defence + a->magicDefence : 0; }

bool CanWear(const ArmorRecord& a, int member) { return a.wearer == member || a.wearer == 3; }

// The best weapon level and armour value the member could have from what is owned.
int BestOwnedWeapon(int member) {
  int best = 0;
  for (const InventoryEntry& e : OwnedWeapons(member)) best = std::max(best, WeaponLevel(e.record, member));
  return best;
}

int BestOwnedArmor(int member) {
  int best = 0;
  for (const InventoryEntry& e : Party().armors)
    if (CanWear(*e.As<ArmorRecord>(), member)) best = std::max(best, ArmorValue(e.As<ArmorRecord>()));
  return best;
}

// The cheapest piece on sale that would make some member stronger than what is owned.
bool CheapestUpgrade(Buy* out) {
  bool found = false;
  for (int member = 0; member < 3; ++member) {
    const std::vector<const InventoryRecord*> weapons = ShopList(member);
    for (size_t i = 0; i < weapons.size(); ++i) {
      if (Owns(member, weapons[i]->id) || WeaponLevel(weapons[i], member) <= BestOwnedWeapon(member)) continue;
      if (!found || weapons[i]->sortKey < out->record->sortKey) *out = Buy{member, static_cast<int>(i), weapons[i]};
      found = true;
    }
    const std::vector<const InventoryRecord*> armors = ShopList(3);
    for (size_t i = 0; i < armors.size(); ++i) {
      const ArmorRecord* a = static_cast<const ArmorRecord*>(armors[i]);
      if (Owns(3, a->id) || !CanWear(*a, member) || ArmorValue(a) <= BestOwnedArmor(member)) continue;
      if (!found || a->sortKey < out->record->sortKey) *out = Buy{3, static_cast<int>(i), a};
      found = true;
    }
  }
  return found;
}

bool ShopItem(int id, Buy* out) {
  const std::vector<const InventoryRecord*> items = ShopList(4);
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i]->id == id && !Owns(4, id)) {
      *out = Buy{4, static_cast<int>(i), items[i]};
      return true;
    }
  return false;
}

bool NextPurchase(const CTownScene& t, Buy* out) {
  const int budget = Party().gold - 4 * t.InnPrice();
  auto affordable = [&](bool found) { return found && out->record->sortKey <= budget; };
  if (affordable(ShopItem(kHerb, out))) return true;
  if (affordable(CheapestUpgrade(out))) return true;
  for (int id : {kFeather, kPotion, kElixir})
    if (affordable(ShopItem(id, out))) return true;
  return false;
}

Step Shop(AutoplayerState& s, CTownScene& t) {
  Buy buy;
  const bool open = t.submenuOpen && t.mainCursor == TOWN_SHOP;
  if (!NextPurchase(t, &buy)) return open ? Key(VK_ESCAPE) : Done();
  if (const int key = OpenSubmenu(t, TOWN_SHOP)) return Key(key);
  if (!t.selectOpen) return Key(t.subCursor != 0 ? VK_LEFT : VK_RETURN);
  if (!t.listOpen) return Key(t.kindCursor != buy.category ? Toward(t.kindCursor, buy.category, kShopCategories, VK_UP, VK_DOWN) : VK_RETURN);
  if (t.kindCursor != buy.category) return Key(VK_ESCAPE);
  if (t.buyPromptOpen) {
    if (t.yesNoCursor != 0) return Key(VK_UP);
    s.figures.purchases.push_back(Purchase{buy.record->name, buy.record->sortKey, Party().deepestFloor});
    return Key(VK_RETURN);
  }
  return Key(ListToward(t, buy.index));
}

// --- The equipment -------------------------------------------------------------------

struct Change {
  int member = 0;
  int kind = 0;   // 0 weapon, 1 armour, 2 accessory
  int index = 0;  // in the list that kind shows the member
};

// Who should wear which accessory: the mage the monocle, the fencer the strongest charm,
// the fighter what strengthens its fists, each the first owned in its list.
std::vector<int> WantedAccessories() {
  static const std::vector<int> kLikes[3] = {{7, 1, 2, 8}, {1, 8, 2, 7}, {3, 8, 2}};
  std::vector<int> wanted(3, 0);
  std::vector<int> left;
  for (const AccessoryEntry& e : Party().accessories) left.push_back(e.record->id);
  for (int member : {2, 0, 1}) {
    for (int id : kLikes[member]) {
      const auto it = std::find(left.begin(), left.end(), id);
      if (it == left.end()) continue;
      wanted[member] = id;
      left.erase(it);
      break;
    }
  }
  return wanted;
}

bool NextChange(Change* out) {
  const PlayerData& p = Party();
  for (int member = 0; member < 3; ++member) {
    const CharacterRecord& m = p.members[member];
    const std::vector<InventoryEntry>& weapons = OwnedWeapons(member);
    for (size_t i = 0; i < weapons.size(); ++i)
      if (WeaponLevel(weapons[i].record, member) == BestOwnedWeapon(member) &&
          WeaponLevel(WornWeapon(m, member), member) < BestOwnedWeapon(member)) {
        *out = Change{member, 0, static_cast<int>(i)};
        return true;
      }
    int row = 0;
    for (const InventoryEntry& e : p.armors) {
      const ArmorRecord* a = e.As<ArmorRecord>();
      if (!CanWear(*a, member)) continue;
      if (ArmorValue(a) == BestOwnedArmor(member) && ArmorValue(m.armor) < BestOwnedArmor(member)) {
        *out = Change{member, 1, row};
        return true;
      }
      row += 1;
    }
  }
  const std::vector<int> wanted = WantedAccessories();
  for (int member = 0; member < 3; ++member) {
    const int worn = p.members[member].accessory ? p.members[member].accessory->id : 0;
    if (worn == wanted[member]) continue;
    const int removal = static_cast<int>(p.accessories.size());
    if (wanted[member] == 0) {
      *out = Change{member, 2, removal};
      return true;
    }
    for (size_t i = 0; i < p.accessories.size(); ++i)
      if (p.accessories[i].record->id == wanted[member] && !p.accessories[i].equipped) {
        *out = Change{member, 2, static_cast<int>(i)};
        return true;
      }
    // Someone else wears it still: that member takes theirs off first.
    for (int other = 0; other < 3; ++other)
      if (other != member && p.members[other].accessory && p.members[other].accessory->id == wanted[member]) {
        *out = Change{other, 2, removal};
        return true;
      }
  }
  return false;
}

Step Equip(CTownScene& t) {
  Change change;
  const bool open = t.submenuOpen && t.mainCursor == TOWN_EQUIPMENT;
  if (!NextChange(&change)) return open ? Key(VK_ESCAPE) : Done();
  if (const int key = OpenSubmenu(t, TOWN_EQUIPMENT)) return Key(key);
  const int slot = static_cast<int>(std::find(t.memberOrder.begin(), t.memberOrder.end(), change.member) - t.memberOrder.begin());
  const bool onMember = t.subCursor == slot;
  if (!t.selectOpen) return Key(onMember ? VK_RETURN : Toward(t.subCursor, slot, 4, VK_LEFT, VK_RIGHT));
  if (!onMember) return Key(VK_ESCAPE);
  if (!t.listOpen) return Key(t.kindCursor != change.kind ? Toward(t.kindCursor, change.kind, 3, VK_UP, VK_DOWN) : VK_RETURN);
  if (t.kindCursor != change.kind) return Key(VK_ESCAPE);
  return Key(ListToward(t, change.index));
}

// --- Saving and leaving ------------------------------------------------------------------

int SaveSlot() { return std::clamp(Party().deepestFloor - 1, 0, 3); }

Step Save(AutoplayerState& s, CTownScene& t) {
  const bool open = t.submenuOpen && t.mainCursor == TOWN_SAVE;
  if (s.savePressed) return open ? Key(VK_ESCAPE) : Done();
  if (const int key = OpenSubmenu(t, TOWN_SAVE)) return Key(key);
  const int slot = SaveSlot();
  const bool used = static_cast<size_t>(slot) < t.slotInfos.size() && t.slotInfos[slot].size() == 7;
  if (t.overwritePromptOpen && t.yesNoCursor != 0) return Key(VK_UP);
  if (!t.overwritePromptOpen && t.saveSlot != slot) return Key(Toward(t.saveSlot, slot, 5, VK_UP, VK_DOWN));
  if (t.overwritePromptOpen || !used) {
    s.savePressed = true;
    s.savedSlot = slot;
    s.figures.saves += 1;
  }
  return Key(VK_RETURN);
}

// The floor to explore: the first one not cleared yet, else the deepest one open.
int ChosenFloor(const AutoplayerState& s) {
  const int deepest = std::clamp(Party().deepestFloor, 1, 4);
  for (int floor = 1; floor < deepest; ++floor)
    if (s.floorVisited[floor] && !s.floorCleared[floor]) return floor;
  return deepest;
}

Step Leave(const AutoplayerState& s, CTownScene& t) {
  if (const int key = OpenSubmenu(t, TOWN_DUNGEON)) return Key(key);
  const int deepest = t.DeepestArea();
  const int cursor = deepest - ChosenFloor(s);
  if (t.areaCursor != cursor) return Key(Toward(t.areaCursor, cursor, deepest + 1, VK_UP, VK_DOWN));
  return Key(VK_RETURN);
}

Step RunErrand(AutoplayerState& s, Errand errand) {
  CTownScene& t = g_TownScene;
  switch (errand) {
    case Errand::kFormation: return Formation(t);
    case Errand::kInn: return Inn(s, t);
    case Errand::kShop: return Shop(s, t);
    case Errand::kEquip: return Equip(t);
    case Errand::kSave: return Save(s, t);
    case Errand::kLeave: return Leave(s, t);
  }
  return Done();
}

}  // namespace

bool UpgradeAffordable() {
  Buy buy;
  return CheapestUpgrade(&buy) && buy.record->sortKey <= Party().gold - 4 * g_TownScene.InnPrice();
}

std::vector<Errand> PlanTownVisit() {
  return {Errand::kFormation, Errand::kInn, Errand::kShop, Errand::kEquip, Errand::kSave, Errand::kLeave};
}

Action DecideTown(AutoplayerState& s) {
  while (!s.errands.empty()) {
    const Step step = RunErrand(s, s.errands.front());
    if (!step.done) return Press(step.key);
    s.errands.erase(s.errands.begin());
  }
  return kNoKey;
}

}  // namespace qmtest
