// The pages over the walking view, run every battle-free frame in four steps: a confirm
// on the open page, the cursor keys, the page that a push raised, then F or Esc going back
// (which opens the menu while walking); a page raised in a frame takes no back from it.
// The stairs prompts change the floor or leave for the town; a box opened with its key
// tells of the key first and of the find on the next confirm. The menu's dialogs are in
// dungeon_menu*.cpp.
#include <algorithm>
#include <span>

#include "core/grid_geometry.h"
#include "core/scene_id.h"
#include "dungeon/dungeon.h"
#include "dungeon/dungeon_scene.h"
#include "platform/easy3d/easy3d.h"
#include "platform/win32/win32.h"

namespace {

constexpr int kStepWaitMs = 1000;  // the steps are heard while the game stands still

// What each entry of a stairs prompt does, in the order of its options.
enum PromptAction { CLIMB, DESCEND, ESCAPE, CANCEL };
constexpr PromptAction kEscapePrompt[] = {ESCAPE, CANCEL};
constexpr PromptAction kUpPrompt[] = {CLIMB, ESCAPE, CANCEL};
constexpr PromptAction kDownPrompt[] = {DESCEND, ESCAPE, CANCEL};

// A message page's confirm: the key-used message gives way to the opened one, any other
// closes the page.
void ConfirmMessage(int& message, int keyUsed, int opened, int& page) {
  if (message == keyUsed) {
    message = opened;
    return;
  }
  message = 0;
  page = PAGE_NONE;
}

}  // namespace

void CDungeonScene::Play(int sound) const { E3DPlaySound(sound, 0, 16384); }

void CDungeonScene::ExecuteMenuCommand(int* sceneRequest, CDungeon* dungeon, int* dungeonHidden) {
  const bool stayed = confirmPressed != 1 || ConfirmPage(sceneRequest, dungeon);
  confirmPressed = 0;
  if (!stayed) return;
  if (page != PAGE_NONE) MovePageCursor();
  if (page == PAGE_NONE) {
    OpenRaisedPage(dungeon);
    // A page raised now is seen before this frame's keys can close it.
    if (page != PAGE_NONE) return;
  }
  if (menuRequest == 1) GoBack(dungeonHidden);
}

bool CDungeonScene::ConfirmPage(int* sceneRequest, CDungeon* dungeon) {
  if (page == PAGE_MENU) return ConfirmMenu(sceneRequest);
  if (page == PAGE_TREASURE) {
    ConfirmMessage(treasureMessage, TREASURE_KEY_USED, TREASURE_OPENED, page);
    return true;
  }
  if (page == PAGE_DOOR) {
    ConfirmMessage(doorMessage, DOOR_KEY_USED, DOOR_OPENED, page);
    return true;
  }
  const std::span<const PromptAction> actions = page == PAGE_ESCAPE_PROMPT ? std::span(kEscapePrompt)
                                               : page == PAGE_UP_PROMPT   ? std::span(kUpPrompt)
                                               : page == PAGE_DOWN_PROMPT ? std::span(kDownPrompt)
                                                                          : std::span<const PromptAction>();
  if (entry < 0 || static_cast<std::size_t>(entry) >= actions.size()) return true;
  switch (actions[static_cast<std::size_t>(entry)]) {
    case CLIMB: return !TakeStairs(dungeon, -1);
    case DESCEND: return !TakeStairs(dungeon, 1);
    case ESCAPE: LeaveForTown(sceneRequest); return false;
    case CANCEL:
      Play(backSound);
      upStairsPrompt = downStairsPrompt = 0;
      page = PAGE_NONE;
      return true;
  }
  return true;
}

bool CDungeonScene::TakeStairs(CDungeon* dungeon, int floorStep) {
  if (dungeon == nullptr) return false;
  // Only the four floors have stairs between them, and a flight never leads off the grid.
  const int floor = dungeon->requestedFloor + floorStep;
  const int x = stairsRecord.targetX, y = stairsRecord.targetY;
  if (floor < 1 || floor > kDungeonFloors || !InGrid(x, y)) {
    Play(errorSound);
    return false;
  }
  Play(stepSound);
  Sleep(kStepWaitMs);
  dungeon->requestedFloor = floor;
  cellX = destX = x;
  cellY = destY = y;
  cameraPos[0] = CellWorldX(x);
  cameraPos[2] = CellWorldZ(y);
  std::copy(std::begin(cameraPos), std::end(cameraPos), cameraTarget);
  page = PAGE_NONE;
  upStairsPrompt = downStairsPrompt = 0;
  return true;
}

void CDungeonScene::LeaveForTown(int* sceneRequest) {
  Play(stepSound);
  Sleep(kStepWaitMs);
  if (sceneRequest) *sceneRequest = SCENE_TOWN;
}

const std::vector<std::string>* CDungeonScene::PromptOptions() const {
  switch (page) {
    case PAGE_ESCAPE_PROMPT: return &escapeOptions;
    case PAGE_UP_PROMPT: return &upOptions;
    case PAGE_DOWN_PROMPT: return &downOptions;
    default: return nullptr;
  }
}

void CDungeonScene::MovePageCursor() {
  if (page == PAGE_MENU && subDialogOpen) {
    MoveDialogCursor();
    return;
  }
  // The message pages have no cursor.
  if (page < PAGE_ESCAPE_PROMPT || page > PAGE_MENU || entryCount < 1) return;
  if (command == CURSOR_UP) {
    Play(cursorSound);
    entry = (entry - 1 + entryCount) % entryCount;
  } else if (command == CURSOR_DOWN) {
    Play(cursorSound);
    entry = (entry + 1) % entryCount;
  }
}

void CDungeonScene::OpenRaisedPage(const CDungeon* dungeon) {
  if (upStairsPrompt == 1 || downStairsPrompt == 1) {
    subDialogOpen = 0;
    if (upStairsPrompt == 1)
      page = dungeon && dungeon->requestedFloor == 1 ? PAGE_ESCAPE_PROMPT : PAGE_UP_PROMPT;
    else
      page = PAGE_DOWN_PROMPT;
    entryCount = static_cast<int>(PromptOptions()->size());
    // A key still held from the push needs to be pressed anew, or held on to repeat.
    E3DResetKeyboardCnt();
    holdFreshPress = 1;
    entry = 0;
  } else if (treasureMessage != 0) {
    Play(keySound);
    page = PAGE_TREASURE;
    subDialogOpen = 0;
  } else if (doorMessage != 0) {
    Play(keySound);
    page = PAGE_DOOR;
    subDialogOpen = 0;
  }
}

void CDungeonScene::GoBack(int* dungeonHidden) {
  switch (page) {
    case PAGE_NONE:
      Play(menuSound);
      page = PAGE_MENU;
      if (dungeonHidden) *dungeonHidden = 1;
      entryCount = static_cast<int>(menuOptions.size());
      entry = 0;
      break;
    case PAGE_ESCAPE_PROMPT:
    case PAGE_UP_PROMPT:
    case PAGE_DOWN_PROMPT:  // cancels like the up prompts
      Play(backSound);
      upStairsPrompt = downStairsPrompt = 0;
      page = PAGE_NONE;
      break;
    case PAGE_MENU:
      if (subDialogOpen) {
        BackDialog();
      } else {
        Play(backSound);
        page = PAGE_NONE;
        if (dungeonHidden) *dungeonHidden = 0;
      }
      break;
    case PAGE_TREASURE: ConfirmMessage(treasureMessage, TREASURE_KEY_USED, TREASURE_OPENED, page); break;
    case PAGE_DOOR: ConfirmMessage(doorMessage, DOOR_KEY_USED, DOOR_OPENED, page); break;
    default: break;
  }
}
