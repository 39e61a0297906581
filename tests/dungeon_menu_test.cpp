// The dungeon menu through the game's frames on shipped floor 1, one key script a case:
// each entry opened and closed, the formation reordered and its refusals, equipment
// changed and taken off with the worn marks, the analyse flag and the encounter bonus,
// healing and escape items, and the way back to the title.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/scene_id.h"
#include "data/item_db.h"
#include "dungeon/dungeon.h"
#include "dungeon/dungeon_scene.h"
#include "game/global_objects.h"
#include "platform/harness/harness.h"
#include "platform/win32/win32.h"
#include "tests/dungeon_harness.h"

namespace {

// Both accessors return the same global scene and party on every call, so a script's prepare and
// check lambdas work on the game that `StartDungeon` just built for that script.
CDungeonScene& Scene() { return g_DungeonScene; }
PlayerData& Party() { return g_Session.party; }

// These are the sounds a script may expect from its last key. Scripts that end on a refused key
// expect `kError`, and those that close or step back expect `kBack`.
constexpr const char* kConfirm = "Material\\SE\\Dungeon\\Push1.wav";
constexpr const char* kBack = "Material\\SE\\Dungeon\\Push2.wav";
constexpr const char* kError = "Material\\SE\\Dungeon\\Empty.wav";
constexpr const char* kHeal = "Material\\SE\\Dungeon\\power18.wav";
constexpr const char* kStep = "Material\\SE\\Dungeon\\Step.wav";
constexpr const char* kOpen = "Material\\SE\\Dungeon\\Open.wav";

// These are short names so the scripts read as key sequences. As the scripts below show, F both
// opens and closes the menu.
constexpr int F = 'F', OK = VK_RETURN, ESC = VK_ESCAPE, UP = VK_UP, DOWN = VK_DOWN, LEFT = VK_LEFT, RIGHT = VK_RIGHT;

// The ids below are item-database ids. `Item` wraps a record with a count of 1, so using it once
// removes the whole entry from the list.
const AccessoryRecord* Accessory(int id) { return g_ItemDb.FindAccessory(id, nullptr); }
InventoryEntry Item(int id) { return InventoryEntry{g_ItemDb.FindItem(id), 1}; }
constexpr int kShoes = 6;    // the encounter bonus 8
constexpr int kMonocle = 3;  // kind 3: the analyse command
constexpr int kHerb = 1;     // heals 30 percent
constexpr int kFeather = 4;  // back to the town
constexpr int kCopperKey = 5;

// Collects the `equipped` field of each owned accessory in list order. A check can then compare,
// for example, `{1, 0}` to mean the first owned entry is worn and the second is not.
std::vector<int> Marks() {
  std::vector<int> marks;
  for (const AccessoryEntry& e : Party().accessories) marks.push_back(e.equipped);
  return marks;
}

// The keys from the walking view to the menu with entry `entry` confirmed.
std::vector<int> OpenEntry(int entry, std::vector<int> then = {}) {
  std::vector<int> keys = {F};
  // Assumes the menu cursor starts on entry 0, so an entry index is reached by that many DOWN
  // presses. For example, `OpenEntry(2, {ESC})` yields F, DOWN, DOWN, OK, ESC.
  keys.insert(keys.end(), static_cast<std::size_t>(entry), DOWN);
  keys.push_back(OK);
  keys.insert(keys.end(), then.begin(), then.end());
  return keys;
}
// Into the equipment list of category `category` for the member at place `place`.
std::vector<int> EquipList(int place, int category, std::vector<int> then) {
  // Each RIGHT moves the member cursor one place. For example, `EquipList(1, 2, {OK})` becomes F,
  // the DOWNs to the equipment entry, OK, RIGHT, OK, DOWN, DOWN, OK, OK. That is member place 1,
  // category 2 (accessories in these scripts), then the first row.
  std::vector<int> keys(static_cast<std::size_t>(place), RIGHT);
  keys.push_back(OK);
  keys.insert(keys.end(), static_cast<std::size_t>(category), DOWN);
  keys.push_back(OK);
  keys.insert(keys.end(), then.begin(), then.end());
  return OpenEntry(MENU_EQUIPMENT, keys);
}

// One scripted case. `prepare`, when set, runs after the dungeon starts and before any key.
// `check` is called unconditionally afterwards, so every entry must supply it.
struct MenuScript {
  const char* name;
  std::function<void()> prepare;
  std::vector<int> keys;
  // With `nullptr`, the last key is tapped without asking whether any sound played.
  const char* lastSound;  // the sound the last key plays
  std::function<void()> check;
};

// Lets gtest print a failing parameter by its name instead of dumping its bytes.
void PrintTo(const MenuScript& script, std::ostream* out) { *out << script.name; }

// Member 0 and 1 wear the two pairs of shoes, member 2 the monocle.
void WearShoesTwiceAndMonocle() {
  // Both shoe entries start marked worn to match members 0 and 1. The flag is set and the bonus
  // computed before any key, so the script begins from a worn state the menu itself would have
  // produced.
  Party().accessories = {{Accessory(kShoes), 1, 1}, {Accessory(kShoes), 1, 1}, {Accessory(kMonocle), 1, 1}};
  Party().members[0].accessory = Accessory(kShoes);
  Party().members[1].accessory = Accessory(kShoes);
  Party().members[2].accessory = Accessory(kMonocle);
  Party().accessoryFlag = 1;
  Scene().ComputeDashBonus();
}

const MenuScript kScripts[] = {
    {"FOrEscOpensTheMenuOverAHiddenView", nullptr, {ESC}, kOpen,
     [] {
       // ESC alone opens the six-entry menu as well as F does, and `g_DungeonHidden` shows the
       // walking view hidden behind it.
       EXPECT_EQ(Scene().page, PAGE_MENU);
       EXPECT_EQ(Scene().entryCount, 6);
       EXPECT_EQ(g_DungeonHidden, 1);
     }},
    {"FClosesTheMenu", nullptr, {F, DOWN, F}, kBack,
     [] {
       EXPECT_EQ(Scene().page, PAGE_NONE);
       EXPECT_EQ(g_DungeonHidden, 0);
     }},
    {"BackEntryClosesTheMenu", nullptr, {F, UP, OK}, kBack,
     [] {
       // UP from entry 0 wraps to entry 5, the back entry. In the next script, F, UP, UP, DOWN,
       // DOWN, DOWN goes 0, 5, 4, 5, 0, 1.
       EXPECT_EQ(Scene().page, PAGE_NONE);
       EXPECT_EQ(g_DungeonHidden, 0);
     }},
    {"MenuCursorWrapsBothWays", nullptr, {F, UP, UP, DOWN, DOWN, DOWN}, nullptr,
     [] { EXPECT_EQ(Scene().entry, 1); }},

    // Formation.
    {"FormationPickedInANewOrderReordersTheParty", nullptr,
     OpenEntry(MENU_FORMATION, {DOWN, DOWN, OK, UP, OK, UP, OK, OK}), kConfirm,
     [] {
       // Slots are picked in the order 2, 1, 0 and then confirmed. Afterwards the picks are
       // dropped and the cursor returns to 0, so the next opening starts fresh.
       EXPECT_EQ(Party().formation, (std::vector<int>{2, 1, 0}));
       EXPECT_EQ(Scene().subDialogOpen, 0);
       EXPECT_TRUE(Scene().newOrder.empty());
       EXPECT_EQ(Scene().memberCursor, 0);
     }},
    {"FormationDoneWithAMemberLeftIsRefused", nullptr, OpenEntry(MENU_FORMATION, {OK, DOWN, DOWN, OK}), kError,
     [] {
       // With only member 0 picked, "done" is refused with the error sound. The formation is
       // unchanged, the single pick is kept and the dialog stays open.
       EXPECT_EQ(Party().formation, (std::vector<int>{0, 1, 2}));
       EXPECT_EQ(Scene().newOrder, (std::vector<int>{0}));
       EXPECT_EQ(Scene().subDialogOpen, 1);
     }},
    {"FormationUpFromAPickedFirstSlotGoesToTheLastCaption", nullptr, OpenEntry(MENU_FORMATION, {OK, UP}), nullptr,
     [] { EXPECT_EQ(Scene().memberCursor, 5); }},
    {"FormationRedoForgetsThePicks", nullptr, OpenEntry(MENU_FORMATION, {OK, OK, DOWN, DOWN, OK}), kConfirm,
     [] {
       // Two picks followed by two DOWNs land on caption 4. OK there clears both `newOrder` and
       // the picked marks.
       EXPECT_TRUE(Scene().newOrder.empty());
       EXPECT_EQ(Scene().picked[0] + Scene().picked[1], 0);
       EXPECT_EQ(Scene().memberCursor, 4) << "the cursor stays on redo";
     }},
    {"FormationOfOneIsRefused", [] { Party().formation = {1}; }, OpenEntry(MENU_FORMATION), kError,
     [] { EXPECT_EQ(Scene().subDialogOpen, 0); }},
    {"FormationBackForgetsThePicks", nullptr, OpenEntry(MENU_FORMATION, {OK, ESC}), kBack,
     [] {
       // ESC after one pick closes the dialog and discards the pick, so nothing leaks into the
       // next opening.
       EXPECT_EQ(Scene().subDialogOpen, 0);
       EXPECT_TRUE(Scene().newOrder.empty());
       EXPECT_EQ(Scene().picked[0], 0);
       EXPECT_EQ(Party().formation, (std::vector<int>{0, 1, 2}));
     }},

    // Status.
    {"StatusShowsEachMemberInTurn", nullptr, OpenEntry(MENU_STATUS, {LEFT, LEFT, RIGHT, RIGHT, RIGHT}), nullptr,
     [] {
       // With three members and wrapping, LEFT, LEFT, RIGHT, RIGHT, RIGHT goes 0, 2, 1, 2, 0, 1. A
       // clamped cursor would end on 2 instead.
       EXPECT_EQ(Scene().subDialogOpen, 1);
       EXPECT_EQ(Scene().memberCursor, 1);
     }},
    {"StatusClosesWithEsc", nullptr, OpenEntry(MENU_STATUS, {ESC}), kBack,
     [] {
       // ESC from the status page returns to the menu page, not to the walking view.
       EXPECT_EQ(Scene().subDialogOpen, 0);
       EXPECT_EQ(Scene().page, PAGE_MENU);
     }},

    // Equipment.
    {"EquipmentWeaponChangedInTheList",
     [] { Party().weapons.push_back({g_ItemDb.GetWeapon(2), 1}); }, EquipList(0, 0, {DOWN, OK}), kConfirm,
     [] {
       // Weapon 2, pushed in `prepare`, is the list's second row, which DOWN, OK selects.
       EXPECT_EQ(Party().members[0].weapon, g_ItemDb.GetWeapon(2));
       EXPECT_EQ(Scene().equipListOpen, 1) << "the list stays open";
     }},
    {"EquipmentWhatTheMemberHoldsIsRefused", nullptr, EquipList(0, 0, {OK}), kError,
     [] { EXPECT_EQ(Party().members[0].weapon, g_ItemDb.GetWeapon(0)); }},
    {"EquipmentEmptyListIsRefused", [] { Party().gloves.clear(); }, EquipList(1, 0, {}), kError,
     [] { EXPECT_EQ(Scene().equipListOpen, 0); }},
    {"EquipmentArmourForAnyoneOnTheMage",
     [] { Party().armors.push_back({g_ItemDb.GetArmor(12), 1}); }, EquipList(2, 1, {DOWN, OK}), kConfirm,
     [] {
       // `wearableArmors` is the list built for the chosen member, which holds two rows here.
       EXPECT_EQ(Party().members[2].armor, g_ItemDb.GetArmor(12));
       EXPECT_EQ(Party().wearableArmors.size(), 2u) << "the mage's robe and the cloak";
     }},
    {"EquipmentBackGoesUpOneLevelAtATime", nullptr, EquipList(1, 1, {ESC, ESC}), kBack,
     [] {
       // The first ESC closes the list and the second drops the member choice. The dialog itself
       // stays open, so each ESC goes up exactly one level.
       EXPECT_EQ(Scene().subDialogOpen, 1);
       EXPECT_EQ(Scene().equipMemberChosen, 0);
       EXPECT_EQ(Scene().equipListOpen, 0);
     }},
    {"EquipmentBackPlaceClosesTheDialog", nullptr, OpenEntry(MENU_EQUIPMENT, {LEFT, OK}), kBack,
     [] { EXPECT_EQ(Scene().subDialogOpen, 0); }},
    {"AccessoryPutOnMarksItAndCountsItsBonus",
     [] { Party().accessories = {{Accessory(kShoes), 1, 0}, {Accessory(kMonocle), 1, 0}}; },
     EquipList(1, 2, {OK}), kConfirm,
     [] {
       // Shoes on member 1 mark the first owned entry and bring `dashBonus` to 8. `accessoryFlag`
       // stays 0 because shoes are not of kind 3.
       EXPECT_EQ(Party().members[1].accessory, Accessory(kShoes));
       EXPECT_EQ(Marks(), (std::vector<int>{1, 0}));
       EXPECT_EQ(Scene().dashBonus, 8);
       EXPECT_EQ(Party().accessoryFlag, 0);
     }},
    {"AccessoryOfKind3GivesTheAnalyseCommand",
     [] { Party().accessories = {{Accessory(kShoes), 1, 0}, {Accessory(kMonocle), 1, 0}}; },
     EquipList(0, 2, {DOWN, OK}), kConfirm, [] { EXPECT_EQ(Party().accessoryFlag, 1); }},
    {"AccessoryAnotherMemberWearsIsRefused",
     [] {
       // The only pair is already marked worn by member 2, so choosing it for member 0 is refused
       // and member 0 stays bare.
       Party().accessories = {{Accessory(kShoes), 1, 1}};
       Party().members[2].accessory = Accessory(kShoes);
     },
     EquipList(0, 2, {OK}), kError, [] { EXPECT_EQ(Party().members[0].accessory, nullptr); }},
    {"AccessoryOwnedTwiceTakenOffByOneWearerKeepsTheOthersMark", WearShoesTwiceAndMonocle,
     EquipList(0, 2, {DOWN, DOWN, DOWN, OK}), kConfirm,
     [] {
       // The three owned rows come first, so three DOWNs reach the take-off row after them. Only
       // the sum of the first two marks is checked, because the test does not fix which of the
       // equal shoe entries gets cleared.
       EXPECT_EQ(Party().members[0].accessory, nullptr);
       const std::vector<int> marks = Marks();
       EXPECT_EQ(marks[0] + marks[1], 1) << "member 1 still wears one pair";
       EXPECT_EQ(marks[2], 1);
       EXPECT_EQ(Scene().dashBonus, 8);
       EXPECT_EQ(Party().accessoryFlag, 0) << "cleared although the mage wears the monocle";
     }},
    {"AccessoryTakenOffRecomputesTheBonus",
     [] {
       // The bonus is computed first, so the check shows that taking the shoes off lowers it from
       // 8 to 0.
       Party().accessories = {{Accessory(kShoes), 1, 1}};
       Party().members[0].accessory = Accessory(kShoes);
       Scene().ComputeDashBonus();
     },
     EquipList(0, 2, {DOWN, OK}), kConfirm,
     [] {
       // With a single owned entry, DOWN reaches the take-off row right after it.
       EXPECT_EQ(Party().members[0].accessory, nullptr);
       EXPECT_EQ(Marks(), (std::vector<int>{0}));
       EXPECT_EQ(Scene().dashBonus, 0);
     }},
    {"AccessoryTakingOffNothingIsRefused", [] { Party().accessories.clear(); }, EquipList(0, 2, {OK}), kError,
     [] { EXPECT_EQ(Scene().equipListOpen, 1); }},

    // Items.
    {"ItemsCloseWithEsc", nullptr, OpenEntry(MENU_ITEMS, {ESC}), kBack,
     [] {
       EXPECT_EQ(Scene().subDialogOpen, 0);
       EXPECT_EQ(Scene().page, PAGE_MENU);
     }},
    {"ItemsEmptyListIsRefused", [] { Party().items.clear(); }, OpenEntry(MENU_ITEMS), kError,
     [] { EXPECT_EQ(Scene().subDialogOpen, 0); }},
    {"ItemsKeyCannotBeUsed", [] { Party().items = {Item(kCopperKey)}; }, OpenEntry(MENU_ITEMS, {OK}), kError,
     [] { EXPECT_EQ(Scene().itemChosen, 0); }},
    {"HealOnAHurtMemberUsesTheItemUp",
     [] {
       // `Items[0]` is the herb, which is used first. The feather is left to show which entry is
       // removed.
       Party().items = {Item(kHerb), Item(kFeather)};
       Party().members[1].hp = 10;  // of 90: 27 more
     },
     OpenEntry(MENU_ITEMS, {OK, DOWN, OK}), kHeal,
     [] {
       // 10 plus 30 percent of 90 (27) gives 37. The herb's entry is erased, so the feather moves
       // up to `items[0]`.
       EXPECT_EQ(Party().members[1].hp, 37);
       ASSERT_EQ(Party().items.size(), 1u);
       EXPECT_EQ(Party().items[0].record->id, kFeather);
       EXPECT_EQ(Scene().itemUsed, 1);
     }},
    {"HealOnAFullMemberStaysAtMaxAndIsUsedUp",
     [] { Party().items = {Item(kHerb), Item(kHerb)}; }, OpenEntry(MENU_ITEMS, {OK, OK}), kHeal,
     [] {
       // Healing a full member still consumes the herb, and HP is capped at `maxHp`.
       EXPECT_EQ(Party().members[0].hp, Party().members[0].maxHp);
       EXPECT_EQ(Party().items.size(), 1u);
     }},
    {"HealUsedTwiceGoesBackToTheList", [] { Party().items = {Item(kHerb), Item(kHerb)}; },
     OpenEntry(MENU_ITEMS, {OK, OK, OK}), nullptr,
     [] {
       // The third OK comes after the heal and returns to the item list with one herb left.
       EXPECT_EQ(Party().items.size(), 1u);
       EXPECT_EQ(Scene().itemChosen, 0);
       EXPECT_EQ(Scene().subDialogOpen, 1);
     }},
    {"HealOfTheLastRowMovesTheCursorUpOnTheWayBack",
     [] { Party().items = {Item(kHerb), Item(kHerb), Item(kHerb)}; },
     OpenEntry(MENU_ITEMS, {DOWN, DOWN, OK, OK, ESC}), kBack,
     [] {
       // After the last of three rows (row 2) is used, only two rows remain. The cursor moves to
       // row 1 so it does not point past the end.
       EXPECT_EQ(Scene().listRow, 1);
       EXPECT_EQ(Scene().listCount, 2);
       EXPECT_EQ(Scene().itemChosen, 0);
     }},
    {"HealOfTheLastItemClosesTheDialogOnTheWayBack", [] { Party().items = {Item(kHerb)}; },
     OpenEntry(MENU_ITEMS, {OK, OK, ESC}), kBack,
     [] {
       // Once the last item is used, the way back skips the empty list and returns to the menu.
       EXPECT_TRUE(Party().items.empty());
       EXPECT_EQ(Scene().subDialogOpen, 0);
       EXPECT_EQ(Scene().page, PAGE_MENU);
     }},
    {"EscapeItemNoKeepsIt", [] { Party().items = {Item(kFeather)}; }, OpenEntry(MENU_ITEMS, {OK, DOWN, OK}), nullptr,
     [] {
       // Yes is the default answer, so DOWN moves to no and OK keeps the feather in the dungeon.
       EXPECT_EQ(Party().items.size(), 1u);
       EXPECT_EQ(Scene().itemChosen, 0);
       EXPECT_EQ(g_Scene, SCENE_DUNGEON);
     }},
    {"EscapeItemYesLeavesForTheTown", [] { Party().items = {Item(kHerb), Item(kFeather)}; },
     OpenEntry(MENU_ITEMS, {DOWN, OK, OK}), kStep,
     [] {
       // Choosing yes leaves for the town with the step sound. The feather is consumed and the
       // herb remains.
       EXPECT_EQ(g_Scene, SCENE_TOWN);
       ASSERT_EQ(Party().items.size(), 1u);
       EXPECT_EQ(Party().items[0].record->id, kHerb);
     }},

    // The way back to the title.
    {"TitleQuestionStartsOnNo", nullptr, OpenEntry(MENU_TITLE), kConfirm, [] { EXPECT_EQ(Scene().choice, 1); }},
    {"TitleNoClosesTheQuestion", nullptr, OpenEntry(MENU_TITLE, {OK}), kBack,
     [] {
       // The title question starts on no (choice 1), so a bare OK only closes the question.
       EXPECT_EQ(Scene().subDialogOpen, 0);
       EXPECT_EQ(g_Scene, SCENE_DUNGEON);
     }},
    {"TitleYesReturnsToTheTitle", nullptr, OpenEntry(MENU_TITLE, {UP, OK}), kConfirm,
     [] { EXPECT_EQ(g_Scene, SCENE_TITLE); }},
};

class DungeonMenuScript : public ::testing::TestWithParam<MenuScript> {};

// Each script gets a fresh dungeon. All keys but the last are tapped plainly, and the last is
// tapped with `lastSound` so `Tap` reports whether that sound played. `keys` must not be empty,
// because `back()` is used.
TEST_P(DungeonMenuScript, Runs) {
  const MenuScript& script = GetParam();
  auto game = qmtest::StartDungeon({});
  if (script.prepare) script.prepare();
  for (std::size_t i = 0; i + 1 < script.keys.size(); ++i) qmtest::Tap(*game, script.keys[i]);
  const bool played = qmtest::Tap(*game, script.keys.back(), script.lastSound);
  if (script.lastSound) {
    EXPECT_TRUE(played) << script.lastSound;
  }
  script.check();
}

// gtest names each case after `script.name`, so names must be unique and made only of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Scripts, DungeonMenuScript, ::testing::ValuesIn(kScripts),
                         [](const ::testing::TestParamInfo<MenuScript>& info) { return info.param.name; });

// The escape item stands still a moment, so that its steps are heard; the way back to the
// title goes at once.
TEST(DungeonMenu, OnlyTheEscapeWaitsForItsSound) {
  struct Case {
    std::vector<int> keys;
    DWORD wait;
  };
  // With only the feather owned, OK, OK chooses it and answers yes. UP, OK answers yes to the
  // title question.
  const Case cases[] = {{OpenEntry(MENU_ITEMS, {OK, OK}), 1000}, {OpenEntry(MENU_TITLE, {UP, OK}), 0}};
  for (const Case& c : cases) {
    auto game = qmtest::StartDungeon({});
    Party().items = {Item(kFeather)};
    for (std::size_t i = 0; i + 1 < c.keys.size(); ++i) qmtest::Tap(*game, c.keys[i]);
    // One frame runs first so the keys before it have taken effect. The timed frame then holds
    // only the last key's work.
    game->RunFrames(1);
    const DWORD before = timeGetTime();
    qm::harness::TapKey(c.keys.back());
    game->RunFrames(1);
    // `DWORD` subtraction is unsigned. The escape frame must take between 1000 and 1099 ms, and
    // the title frame under 100 ms.
    EXPECT_GE(timeGetTime() - before, c.wait);
    EXPECT_LT(timeGetTime() - before, c.wait + 100);
  }
}

}  // namespace
