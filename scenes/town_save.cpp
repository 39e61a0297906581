// The save submenu: five slots, the overwrite prompt for a used one (a slot whose full save
// is there, whatever its summary), and the slot list read again after every save.
#include "core/key_rules.h"
#include "data/save_files.h"
#include "data/save_game.h"
#include "scenes/save_slot_table.h"
#include "scenes/town_scene.h"

void CTownScene::UpdateSave(int*) {
  if (direction == DIR_UP || direction == DIR_DOWN) {
    Play(cursorSound);
    if (overwritePromptOpen) {
      yesNoCursor = (yesNoCursor + 1) % 2;
    } else {
      saveSlot = (saveSlot + (direction == DIR_UP ? kSaveSlots - 1 : 1)) % kSaveSlots;
    }
  }
  if (!confirmPressed) return;
  if (overwritePromptOpen) {
    if (yesNoCursor == 0) {
      SaveSlot();
    } else {
      Play(backSound);
    }
    overwritePromptOpen = 0;
    return;
  }
  // A slot whose full save is there asks first, even when its summary cannot be read.
  if (SlotSavedIn(slotInfos, saveSlot) || SlotHoldsSave(saveSlot)) {
    Play(confirmSound);
    overwritePromptOpen = 1;
    yesNoCursor = 0;
  } else {
    SaveSlot();
  }
}

// A failed save keeps the slot's old files and answers with the error sound.
void CTownScene::SaveSlot() {
  Play(session && SaveGame(*session, saveSlot) ? confirmSound : errorSound);
  ReadSaveSlotInfos(&slotInfos);
}

void CTownScene::BackSave() {
  if (overwritePromptOpen) {
    overwritePromptOpen = 0;
    saveSlot = 0;
  } else {
    submenuOpen = 0;
  }
}
