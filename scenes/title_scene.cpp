/*
 * The title screen runs Init, then ReadInput, Update, DrawSprites and DrawText each frame, and
 * Release at the end. Init loads the pictures, sounds and font and starts the looping music.
 * Update either moves a four-entry cursor or, on confirm, picks the next scene through g_Scene.
 * DrawSprites computes the fade alpha that DrawText reuses, so it must run first within a frame.
 */
#include "scenes/title_scene.h"

#include <algorithm>

#include "core/key_rules.h"
#include "core/scene_id.h"
#include "platform/easy3d/easy3d.h"
#include "platform/fmod/fmod.h"
#include "scenes/scene_kit.h"

void CTitleScene::Init(int screen, GameConfig configuration, int previousScene) {
  // Coming back from the new-game or load scene leaves every field as it was, cursor included, and
  // starts no music.
  if (previousScene == SCENE_NEWGAME || previousScene == SCENE_LOAD) return;
  screenId = screen;
  config = configuration;
  cursor = 0;
  fadeTimer = 30;
  fadeValue = 255;
  captions = {"New Game", "Load Game", "Tutorial", "Exit"};
  direction = DIR_NONE;
  std::fill(std::begin(keys), std::end(keys), 0);
  musicChannel = -1;
  Load();
  if (!FSOUND_IsPlaying(musicChannel)) {
    musicChannel = FSOUND_PlaySoundEx(FSOUND_FREE, music, nullptr, 0);
    FSOUND_SetLoopMode(musicChannel, FSOUND_LOOP_NORMAL);
  }
}

void CTitleScene::Load() {
  E3DCreateBG(screenId, "Material\\Graphic\\Title\\logo_background.bmp", "", 0.0f, 0.0f, 0, 0.0f);
  titleBitmap.Load(screenId, "Material\\Graphic\\Title\\Quillmarch.bmp", 1);
  titlePicture.Load(screenId, "Material\\Graphic\\Title\\Title.png");
  version.Load(screenId, "Material\\Graphic\\Title\\v2.png");
  music = FSOUND_Sample_Load(0, "Material\\BGM\\Title.mp3", 0x1022130, 0, 0);
  LoadOneShot("Material\\SE\\Title\\Select.wav", cursorSound);
  LoadOneShot("Material\\SE\\Title\\Start.wav", startSound);
  LoadOneShot("Material\\SE\\Title\\Exit.wav", exitSound);
  const float s = config.scaleY;
  E3DCreateFont(static_cast<int>(35 * s), static_cast<int>(23 * s), 400, 0, 0, 0, "ＭＳ ゴシック", &font);
}

void CTitleScene::ReadInput() {
  E3DGetKeyboardCnt(keys);
  direction = ReadDirection(keys, config.frameStep);
  confirm = KeyActsOnce(keys[VK_SPACE]) || KeyActsOnce(keys[VK_RETURN]);
}

void CTitleScene::Update() {
  if (confirm) {
    struct Choice {
      int* sound;
      int scene;
    };
    // Indexed by cursor, which Update keeps in 0..3: the first three entries play the start sound,
    // and Exit plays the exit sound.
    const Choice choices[4] = {{&startSound, SCENE_NEWGAME},
                               {&startSound, SCENE_LOAD},
                               {&startSound, SCENE_TUTORIAL},
                               {&exitSound, SCENE_QUIT}};
    const Choice& choice = choices[cursor];
    E3DPlaySound(*choice.sound, 0, 16384);
    // Blocks the frame for 200 ms after the sound starts and before g_Scene changes.
    Sleep(200);
    g_Scene = choice.scene;
    return;
  }
  if (direction == DIR_UP) {
    E3DPlaySound(cursorSound, 0, 16384);
    // Adding 3 modulo 4 steps up with wrap-around, so 0 becomes 3.
    cursor = (cursor + 3) % 4;
  } else if (direction == DIR_DOWN) {
    E3DPlaySound(cursorSound, 0, 16384);
    cursor = (cursor + 1) % 4;
  }
}

void CTitleScene::DrawSprites() {
  alpha_ = 255;
  // With frameStep 1, fadeValue goes 263, 271 and on up to 495 over 30 frames, and its low byte
  // gives alpha 7 up to 239; once fadeTimer reaches zero, alpha stays 255.
  if (fadeTimer > 0) {
    fadeTimer -= config.frameStep;
    fadeValue += 8 * config.frameStep;
    alpha_ = fadeValue & 0xFF;
  }
  const E3DCOLOR4UC colour{alpha_, 255, 255, 255};
  E3DSetSpriteARGB(titlePicture.id, colour);
  E3DSetSpriteARGB(titleBitmap.id, colour);
  E3DSetSpriteARGB(version.id, colour);
  const float s = config.scaleY;
  const float sx = config.scaleX;
  const float cx = config.width / 2.0f;
  const float cy = config.height / 2.0f;
  titlePicture.Draw(cx - 608 * sx, cy - 304 * s, 1216 * sx, 608 * s);
  // The title bitmap is centred 100 * s above the middle; the version picture starts 10 * s above
  // the bitmap's bottom edge.
  titleBitmap.Draw(cx - 293 * s, cy - 100 * s - 65.5f * s, 586 * s, 131 * s);
  version.Draw(cx - 75.6f * s, cy - 100 * s + 65.5f * s - 10 * s, 151.2f * s, 103.2f * s);
}

void CTitleScene::DrawText() {
  const float s = config.scaleY;
  const int top = static_cast<int>(config.height / 2.0f + 100 * s);
  for (int i = 0; i < static_cast<int>(captions.size()); ++i) {
    const std::string& caption = captions[static_cast<std::size_t>(i)];
    POINT at;
    // Centred by byte count at half the font's 23 * s width: "New Game" is 8 bytes, so at s = 1 it
    // starts 92 pixels left of the middle.
    at.x = static_cast<LONG>(config.width / 2.0f - static_cast<float>(caption.size()) * 11.5f * s);
    at.y = static_cast<LONG>(static_cast<float>(top) + 45 * s * static_cast<float>(i));
    E3DCOLOR4UC colour = i == cursor ? E3DCOLOR4UC{alpha_, 255, 0, 0} : E3DCOLOR4UC{alpha_, 255, 255, 255};
    E3DDrawTextByFontID(screenId, font, at, caption.c_str(), colour);
  }
}

void CTitleScene::Release() {
  // The music is stopped only while still playing; the sample is freed last and its pointer
  // cleared.
  if (FSOUND_IsPlaying(musicChannel)) FSOUND_StopSound(musicChannel);
  E3DDestroyBG(screenId);
  E3DDestroySprite(titleBitmap.id);
  E3DDestroySprite(titlePicture.id);
  E3DDestroySprite(version.id);
  E3DDestroySound(cursorSound);
  E3DDestroySound(startSound);
  E3DDestroySound(exitSound);
  E3DDestroyFont(font);
  FSOUND_Sample_Free(music);
  music = nullptr;
}
