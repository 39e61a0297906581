/*
 * Runs the load screen's input and logic. ReadInput turns I, K and the confirm and back keys into
 * flags each frame, and Update acts on them by moving the slot cursor or the yes/no cursor.
 * Confirm opens the prompt only on a slot whose summary is complete. On yes, it hands LoadGame the
 * session, the slot and a callback that clears the dungeon's objects, then asks for the town
 * scene. Back closes the prompt, or returns to the title when no prompt is open. Init loads the
 * resources and reads the summaries, and Release frees them again.
 */
#include "scenes/load_scene.h"

#include <utility>

#include "core/key_rules.h"
#include "core/scene_id.h"
#include "data/game_session.h"
#include "data/save_game.h"
#include "dungeon/dungeon.h"
#include "platform/easy3d/easy3d.h"
#include "scenes/save_slot_table.h"
#include "scenes/scene_kit.h"

void CLoadScene::Init(int screen, GameConfig configuration, GameSession* gameSession, CItemDb* items,
                      CDungeon* dungeonObject) {
  screenId = screen;
  config = std::move(configuration);
  session = gameSession;
  itemDb = items;
  dungeon = dungeonObject;
  slotCursor = 0;
  promptOpen = 0;
  promptCursor = 0;
  // Load reads config.scaleY for the font size, so config must be stored before this call.
  Load();
  promptCaptions = {"はい", "いいえ"};
  // The slot summaries are read once here and are used for drawing and for SlotSaved until the
  // next Init.
  ReadSaveSlotInfos(&slots);
  if (session) {
    for (bool& key : session->party.skillKeys) key = false;
  }
}

void CLoadScene::Load() {
  titlePicture.Load(screenId, "Material\\Graphic\\Title\\Title.png", 1);
  menuBack.Load(screenId, "Material\\Graphic\\Dungeon\\MenuBack.png");
  arrow.Load(screenId, "Material\\Graphic\\Town\\Arrow.png");
  saveFrame.Load(screenId, "Material\\Graphic\\Town\\SaveFrame.png");
  promptFrame.Load(screenId, "Material\\Graphic\\Dungeon\\Menu3.png");
  headingFrame.Load(screenId, "Material\\Graphic\\Dungeon\\title_frame.png");
  const float s = config.scaleY;
  E3DCreateFont(static_cast<int>(23 * s), static_cast<int>(15 * s), 600, 0, 0, 0, "ＭＳ ゴシック", &font);
  LoadOneShot("Material\\SE\\Dungeon\\Push1.wav", confirmSound);
  LoadOneShot("Material\\SE\\Dungeon\\Push2.wav", backSound);
  LoadOneShot("Material\\SE\\Dungeon\\Select.wav", cursorSound);
  LoadOneShot("Material\\SE\\Dungeon\\Empty.wav", errorSound);
}

void CLoadScene::ReadInput() {
  E3DGetKeyboardCnt(keyCounts);
  // Only I and K move on this screen.
  if (KeyRepeats(keyCounts[int{'I'}], config.frameStep)) {
    direction = DIR_UP;
  } else if (KeyRepeats(keyCounts[int{'K'}], config.frameStep)) {
    direction = DIR_DOWN;
  } else {
    direction = DIR_NONE;
  }
  confirmPressed = ConfirmActs(keyCounts);
  backPressed = BackActs(keyCounts);
}

void CLoadScene::Update() {
  if (direction == DIR_UP || direction == DIR_DOWN) {
    Play(cursorSound);
    if (promptOpen) {
      promptCursor = 1 - promptCursor;
    } else {
      // Adding kSaveSlots - 1 instead of subtracting 1 keeps the sum non-negative. With five
      // slots, up from slot 0 gives (0 + 4) % 5 = 4.
      slotCursor = (slotCursor + (direction == DIR_UP ? kSaveSlots - 1 : 1)) % kSaveSlots;
    }
  }
  // Confirm runs before back, so if one frame opens the prompt and also sees back, the prompt
  // closes again.
  if (confirmPressed) Confirm();
  if (backPressed) {
    Play(backSound);
    if (promptOpen) {
      promptOpen = 0;
    } else {
      g_Scene = SCENE_TITLE;
    }
  }
}

void CLoadScene::Confirm() {
  if (!promptOpen) {
    if (!SlotSaved(slotCursor)) {
      Play(errorSound);
      return;
    }
    Play(confirmSound);
    promptOpen = 1;
    promptCursor = 0;
    return;
  }
  // Cursor 1 is no: it only closes the prompt.
  if (promptCursor == 1) {
    Play(backSound);
    promptOpen = 0;
    return;
  }
  // A save that cannot be read leaves the party as it is, and the player on this screen.
  if (!session || !itemDb || !dungeon ||
      !LoadGame(*session, slotCursor, *itemDb, [this] { dungeon->mapData.ClearObjects(); })) {
    Play(errorSound);
    promptOpen = 0;
    return;
  }
  Play(confirmSound);
  Sleep(200);
  // The scene changes only after a successful load; every failing path above returns first.
  g_Scene = SCENE_TOWN;
}

void CLoadScene::Release() {
  for (const SpriteImage* image : {&titlePicture, &menuBack, &arrow, &saveFrame, &promptFrame, &headingFrame})
    E3DDestroySprite(image->id);
  E3DDestroyFont(font);
  for (int sound : {confirmSound, backSound, cursorSound, errorSound}) E3DDestroySound(sound);
}

// A slot can be loaded when its summary holds all seven values.
bool CLoadScene::SlotSaved(int slot) const {
  return SlotSavedIn(slots, slot);
}

void CLoadScene::Play(int sound) const { E3DPlaySound(sound, 0, 16384); }
