// The town's main menu: the cursor over the eight entries and the opening of a submenu.
#include <algorithm>

#include "core/key_rules.h"
#include "data/player_data.h"
#include "scenes/town_scene.h"

void CTownScene::UpdateMainMenu() {
  if (direction == DIR_UP) {
    Play(cursorSound);
    // Adding kTownMenuItems - 1 moves up one entry with wraparound, so from entry 0 the cursor
    // goes to the last entry without a negative remainder.
    mainCursor = (mainCursor + kTownMenuItems - 1) % kTownMenuItems;
  } else if (direction == DIR_DOWN) {
    Play(cursorSound);
    mainCursor = (mainCursor + 1) % kTownMenuItems;
  }
  if (!confirmPressed) return;

  // The inn and the dungeon refuse with the error sound when there is no party or the formation is
  // empty; every other entry opens regardless.
  const bool formationEmpty = !party || party->formation.empty();
  if ((mainCursor == TOWN_INN || mainCursor == TOWN_DUNGEON) && formationEmpty) {
    Play(errorSound);
    return;
  }
  Play(confirmSound);
  // Each case resets the state its submenu reads, so reopening a submenu never shows the cursors
  // left from the previous visit.
  submenuOpen = 1;
  switch (mainCursor) {
    case TOWN_FORMATION:
    case TOWN_STATUS:
      subCursor = 0;
      RebuildMemberOrder();
      break;
    case TOWN_EQUIPMENT:
      selectOpen = subCursor = listOpen = kindCursor = listScroll = 0;
      RebuildMemberOrder();
      break;
    case TOWN_SHOP:
      selectOpen = subCursor = listOpen = kindCursor = listScroll = 0;
      break;
    case TOWN_INN:
      innStayed = innTimer = innNoGold = 0;
      // Both the inn and the title dialog open with the cursor on the second choice.
      yesNoCursor = 1;
      break;
    case TOWN_DUNGEON:
      areaCursor = 0;
      break;
    case TOWN_SAVE:
      saveSlot = overwritePromptOpen = 0;
      // The slot summaries are read again each time the save submenu opens.
      ReadSaveSlotInfos(&slotInfos);
      break;
    case TOWN_TITLE:
      yesNoCursor = 1;
      break;
    default:
      break;
  }
}

void CTownScene::RebuildMemberOrder() {
  // Formation members come first, in formation order, skipping indices that are out of range or
  // repeated; then come the members 0 to 2 that are not in it. For example, formation {2, 0} gives
  // {2, 0, 1}, and an empty formation gives {0, 1, 2}.
  bool taken[3] = {false, false, false};
  memberOrder.clear();
  if (party) {
    for (int m : party->formation) {
      if (m < 0 || m > 2 || taken[m]) continue;
      memberOrder.push_back(m);
      taken[m] = true;
    }
  }
  for (int m = 0; m < 3; ++m) {
    if (!taken[m]) memberOrder.push_back(m);
  }
}
