// The dungeon's keys: while walking a held direction key walks on and Space held with an
// encounter bonus seeks battles; on a page the same keys move its cursor, repeating after
// half a second; F or Esc goes back (a frame that opens the menu walks no step), H switches
// the key guide.
#include <span>

#include "core/scene_id.h"
#include "dungeon/dungeon_scene.h"
#include "platform/easy3d/easy3d.h"

namespace {

constexpr int kKeyF = 'F', kKeyH = 'H';

// The walking keys in the order they are tested, with the command each gives while walking
// and the cursor value on a page.
struct WalkKey {
  int key;
  int command;
  int cursor;
};

const WalkKey kWalkKeys[] = {
    {'I', MOVE_FORWARD, 0},       {'K', MOVE_BACK, 1},          {'U', TURN_LEFT, 2},
    {'O', TURN_RIGHT, 3},         {'J', STRAFE_LEFT, 4},        {'L', STRAFE_RIGHT, 5},
    {VK_UP, MOVE_FORWARD, 0},     {VK_DOWN, MOVE_BACK, 1},      {VK_LEFT, STRAFE_LEFT, 4},
    {VK_RIGHT, STRAFE_RIGHT, 5},
};

}  // namespace

bool CDungeonScene::InTutorial() const { return scene && *scene == SCENE_TUTORIAL; }

int CDungeonScene::ReadInput(bool* showHelp) {
  if (queueActive) {
    command = MOVE_NONE;
    return 0;
  }
  E3DGetKeyboardCnt(keyCounts);
  confirmPressed = 0;
  dashHeld = 0;
  if (page == PAGE_NONE)
    dashHeld = dashBonus > 0 && keyCounts[VK_SPACE] > 0 ? 1 : 0;
  else
    confirmPressed = keyCounts[VK_SPACE] == 1 || keyCounts[VK_RETURN] == 1 ? 1 : 0;

  menuRequest = 0;
  if ((keyCounts[kKeyF] == 1 || keyCounts[VK_ESCAPE] == 1) && motion == MOTION_IDLE) {
    if (InTutorial()) return 1000;
    menuRequest = 1;
  }

  command = MOVE_NONE;
  const int step = config.frameStep < 1 ? 1 : config.frameStep;
  // A frame that opens the menu starts no move under it.
  const bool openingMenu = page == PAGE_NONE && menuRequest == 1;
  for (const WalkKey& k : openingMenu ? std::span<const WalkKey>() : std::span(kWalkKeys)) {
    const int count = keyCounts[k.key];
    if (page == PAGE_NONE) {
      if (count > 0) {
        command = k.command;
        break;
      }
    } else if ((count == 1 && holdFreshPress == 0) || (count > 30 / step && count % (10 / step) == 1)) {
      command = k.cursor;
      break;
    }
  }
  if (page != PAGE_NONE) holdFreshPress = 0;

  if (keyCounts[kKeyH] == 1 && !InTutorial()) {
    E3DPlaySound(confirmSound, 0, 16384);
    if (showHelp) *showHelp = !*showHelp;
  }
  return 0;
}
