// The autoplayer on the dungeon's pages: the messages of boxes and doors, the stairs
// prompts (down when the floor is done, "脱出する" when it is on its way to the town, else
// cancel), and the menu's item dialog, for a heal on the member chosen or the feather home.
#include <algorithm>

#include "dungeon/dungeon_scene.h"
#include "game/global_objects.h"
#include "tests/autoplayer_state.h"

namespace qmtest {

namespace {

constexpr int kMenuItems = 3;  // the menu's "アイテム" entry
constexpr int kFeather = 4;

int Toward(int cursor, int target, int count) {
  const int down = (target - cursor + count) % count;
  return down <= count - down ? VK_DOWN : VK_UP;
}

int ItemRow(int id) {
  const std::vector<InventoryEntry>& items = Party().items;
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].record->id == id) return static_cast<int>(i);
  return -1;
}

Action Menu(AutoplayerState& s) {
  const CDungeonScene& d = g_DungeonScene;
  const int wanted = s.menuGoal == MenuGoal::kHeal ? s.healItem : s.menuGoal == MenuGoal::kEscape ? kFeather : 0;
  const int row = wanted ? ItemRow(wanted) : -1;
  if (row < 0 || (s.menuGoal == MenuGoal::kHeal && d.itemChosen && d.itemUsed)) {
    // Nothing (more) to do here: back out, a level at a time.
    s.menuGoal = MenuGoal::kNone;
    return Press(VK_ESCAPE);
  }
  if (!d.subDialogOpen) return Press(d.entry != kMenuItems ? Toward(d.entry, kMenuItems, d.entryCount) : VK_RETURN);
  if (d.entry != kMenuItems) return Press(VK_ESCAPE);
  if (!d.itemChosen) return Press(d.listTop + d.listRow != row ? Toward(d.listTop + d.listRow, row, std::max(1, d.listCount)) : VK_RETURN);
  if (d.chosenItem.id != wanted) return Press(VK_ESCAPE);
  if (s.menuGoal == MenuGoal::kEscape) {
    if (d.choice != 0) return Press(VK_UP);
    s.figures.feathers += 1;
    return Press(VK_RETURN);
  }
  const std::vector<int>& formation = Party().formation;
  const int place = static_cast<int>(std::find(formation.begin(), formation.end(), s.healMember) - formation.begin());
  if (place >= static_cast<int>(formation.size())) {
    s.menuGoal = MenuGoal::kNone;
    return Press(VK_ESCAPE);
  }
  if (d.memberCursor != place) return Press(Toward(d.memberCursor, place, static_cast<int>(formation.size())));
  s.figures.heals += 1;
  return Press(VK_RETURN);
}

// Confirms a prompt's entry, counting where it takes the party.
Action Choose(AutoplayerState& s, int entry, int count, bool escape, bool down) {
  const CDungeonScene& d = g_DungeonScene;
  if (d.entry != entry) return Press(Toward(d.entry, entry, count));
  s.figures.stairsEscapes += escape;
  s.figures.descents += down;
  return Press(VK_RETURN);
}

}  // namespace

Action DecideDungeonPage(AutoplayerState& s) {
  const CDungeonScene& d = g_DungeonScene;
  switch (d.page) {
    case PAGE_TREASURE:
    case PAGE_DOOR:
      return Press(VK_RETURN);
    case PAGE_ESCAPE_PROMPT:
      return Choose(s, s.escaping ? 0 : 1, 2, s.escaping, false);
    case PAGE_UP_PROMPT:
    case PAGE_DOWN_PROMPT: {
      // Down, unless levels or new equipment wait in the town: then there first.
      if (s.descending && (AnyLevelDue() || UpgradeAffordable())) s.escaping = true;
      const bool down = !s.escaping && s.descending && d.page == PAGE_DOWN_PROMPT;
      return Choose(s, s.escaping ? 1 : down ? 0 : 2, 3, s.escaping, down);
    }
    case PAGE_MENU:
      return Menu(s);
    default:
      return kNoKey;
  }
}

}  // namespace qmtest
