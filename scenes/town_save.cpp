// The save submenu: five slots, the overwrite prompt for a used one, and the slot list
// read again after every save.
#include "core/key_rules.h"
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
  if (SlotSavedIn(slotInfos, saveSlot)) {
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
