// The battle's pictures, sounds, fonts, music and last-battle models: made by Load at every
// hosting scene's start, destroyed by Release at its end.
#include "battle/battle.h"
#include "platform/easy3d/easy3d.h"
#include "platform/easy3d/easy3d_3d.h"
#include "platform/fmod/fmod.h"

namespace {

constexpr unsigned int kMusicMode = 0x1022130;
// The face name given to every font made in Load.
const char kFontFace[] = "ＭＳ ゴシック";

// The 23 pictures in field order: file, colour-key flag, nearest-texel sampling.
struct SpriteFile {
  // Passed as the first argument of E3DCreateSprite.
  const char* path;
  // Passed as the second argument of E3DCreateSprite.
  int flag;
  // When true, Load sets the min and mag filter of this sprite's texture once every sprite exists.
  bool nearest;
};

// Read in step with SpriteSlots(): entry i is loaded into slot i, so both must keep the same order
// and count of 23.
constexpr SpriteFile kSpriteFiles[23] = {
    {"Material\\Graphic\\Player\\Chara0.bmp", 1, true},
    {"Material\\Graphic\\Player\\Chara1.bmp", 1, true},
    {"Material\\Graphic\\Player\\Chara2.bmp", 1, true},
    {"Material\\Graphic\\Player\\PlayerState.png", 0, true},
    {"Material\\Graphic\\Player\\PlayerStateBack.png", 0, false},
    {"Material\\Graphic\\Player\\PlayerStateFont.png", 0, false},
    {"Material\\Graphic\\Player\\HPYellow.png", 0, false},
    {"Material\\Graphic\\Player\\EXPGreen.png", 0, false},
    {"Material\\Graphic\\Player\\HPRed.png", 0, false},
    {"Material\\Graphic\\Player\\edge2.png", 0, false},
    {"Material\\Graphic\\Alphabet\\Alphabet.png", 0, true},
    {"Material\\Graphic\\Effect\\Hp_gauge250.bmp", 1, false},
    {"Material\\Graphic\\Effect\\Hp_gauge_back250.bmp", 1, false},
    {"Material\\Graphic\\Effect\\time_gauge250.bmp", 1, false},
    {"Material\\Graphic\\Alphabet\\background.bmp", 0, false},
    {"Material\\Graphic\\Dungeon\\number.png", 0, true},
    {"Material\\Graphic\\Effect\\nothing.png", 0, true},
    {"Material\\Graphic\\Effect\\fire.png", 0, true},
    {"Material\\Graphic\\Effect\\ice.png", 0, true},
    {"Material\\Graphic\\Effect\\thunder3.png", 0, true},
    {"Material\\Graphic\\Dungeon\\Menu11.png", 0, true},
    {"Material\\Graphic\\Dungeon\\MenuBack3.png", 0, true},
    {"Material\\Graphic\\Dungeon\\analyze_bar.png", 0, true},
};

struct SoundFile {
  // A pointer to member, so one loop in Load and one in Release reach every sound handle field.
  int CBattle::*id;
  const char* path;
};

// In load order, which is also the order of release.
constexpr SoundFile kSoundFiles[] = {
    {&CBattle::crashSound, "Material\\SE\\Battle\\Crash.wav"},
    {&CBattle::hp0Sound, "Material\\SE\\Battle\\hp0.wav"},
    {&CBattle::absorbSound, "Material\\SE\\Battle\\Absorb.wav"},
    {&CBattle::buySound, "Material\\SE\\Battle\\Buy.wav"},
    {&CBattle::pushSound, "Material\\SE\\Dungeon\\Push1.wav"},
    {&CBattle::bom02Sound, "Material\\SE\\Battle\\bom02.wav"},
    {&CBattle::bom11Sound, "Material\\SE\\Battle\\bom11.wav"},
    {&CBattle::selectSound, "Material\\SE\\Dungeon\\Select.wav"},
    {&CBattle::startSound, "Material\\SE\\Battle\\Start.wav"},
    {&CBattle::emptySound, "Material\\SE\\Dungeon\\Empty.wav"},
};

// Heights and widths in layout pixels, scaled by the screen.
struct FontParams {
  int CBattle::*id;
  // Multiplied by Scale() and truncated when the font is made: at a scale of 1.5, a height of 30
  // becomes 45.
  float height;
  float width;
  int weight;
};

// Each font is sized once, in Load; a later change of Scale() leaves these fonts as they were
// made.
constexpr FontParams kFonts[] = {
    {&CBattle::wordFont, 30.0f, 20.0f, 400},
    {&CBattle::messageFont, 23.0f, 15.0f, 600},
    {&CBattle::bigFont, 30.0f, 30.0f, 1000},
    {&CBattle::smallFont, 12.0f, 7.0f, 600},
};

struct MusicFile {
  // Written by Load; Release frees it and sets it to nullptr.
  FSOUND_SAMPLE* CBattle::*sample;
  // Passed as the first argument of FSOUND_Sample_Load.
  int slot;
  const char* path;
};

// Release walks this table from index 2 down to 0, so it relies on exactly three entries.
constexpr MusicFile kMusic[] = {
    {&CBattle::bgmBattle, 1, "Material\\BGM\\battle.mp3"},
    {&CBattle::bgmBoss, 2, "Material\\BGM\\boss_battle.mp3"},
    {&CBattle::bgmLast, 3, "Material\\BGM\\last_battle.mp3"},
};

// Fills both fields of `size` with the sprite's width and height.
void ReadSize(int sprite, PictureSize& size) { E3DGetSpriteSize(sprite, &size.width, &size.height); }

}  // namespace

int CBattle::Load() {
  const std::array<int*, 23> slots = SpriteSlots();
  // All sprites are created before the filter pass below, which reads each handle through its
  // slot.
  for (size_t i = 0; i < slots.size(); ++i) E3DCreateSprite(kSpriteFiles[i].path, kSpriteFiles[i].flag, nullptr, slots[i]);
  for (size_t i = 0; i < slots.size(); ++i) {
    if (kSpriteFiles[i].nearest) E3DSetTextureMinMagFilter(screenId, -2, *slots[i], 1, 1);
  }

  // The plate and edge sizes go into separate int fields; the other sizes go through ReadSize into
  // PictureSize values.
  E3DGetSpriteSize(plateSprite, &plateWidth, &plateHeight);
  E3DGetSpriteSize(edgeSprite, &edgeWidth, &edgeHeight);
  ReadSize(alphabetSprite, alphabetSize);
  ReadSize(timeGaugeSprite, timeGaugeSize);
  ReadSize(hpGaugeBackSprite, hpGaugeBackSize);
  ReadSize(letterBackSprite, letterBackSize);
  ReadSize(numberSprite, numberSize);
  for (int i = 0; i < 4; ++i) ReadSize(attributeSprites[i], attributeSizes[i]);
  ReadSize(menuSprite, menuSize);
  ReadSize(menuBackSprite, menuBackSize);
  ReadSize(analyzeBarSprite, analyzeBarSize);

  for (const SoundFile& sound : kSoundFiles) E3DLoadSound(sound.path, 0, 0, &(this->*sound.id));

  // The screen scale is read once for all four fonts.
  const float s = Scale();
  for (const FontParams& font : kFonts) {
    E3DCreateFont(static_cast<int>(font.height * s), static_cast<int>(font.width * s), font.weight, 0, 0, 0, kFontFace,
                  &(this->*font.id));
  }

  // The slot, path and kMusicMode go to FSOUND_Sample_Load, and the sample it returns is stored in
  // the member.
  for (const MusicFile& music : kMusic) this->*music.sample = FSOUND_Sample_Load(music.slot, music.path, kMusicMode, 0, 0);

  // The texture is attached to the material found under "mat1"; the part found under "obj1" is the
  // one whose UV RenderLastBattleModel scrolls each frame, where the 0.6 alpha is also set again.
  E3DSigLoad("Material\\Graphic\\Dungeon\\lastbattle.sig", 0, 300.0f, &lastBattleModel);
  E3DCreateTexture("Material\\Graphic\\Dungeon\\boss2.png", 0, 2, &lastBattleTexture);
  E3DGetMaterialNoByName(lastBattleModel, "mat1", &lastBattleMaterial);
  E3DSetTextureToMaterial(lastBattleModel, lastBattleMaterial, lastBattleTexture);
  E3DSetMaterialAlpha(lastBattleModel, lastBattleMaterial, 0.6f);
  E3DGetPartNoByName(lastBattleModel, "obj1", &lastBattlePart);

  // This is a second sprite from the same file as one table entry; the game-over and cover drawing
  // change its colour, and Release destroys it on its own.
  E3DCreateSprite("Material\\Graphic\\Alphabet\\background.bmp", 0, nullptr, &backSprite);
  ReadSize(backSprite, backSize);
  E3DCreateSprite("Material\\Graphic\\Dungeon\\flash.bmp", 0, nullptr, &flashSprite);
  ReadSize(flashSprite, flashSize);
  E3DCreateSprite("Material\\Graphic\\Dungeon\\explosion.png", 0, nullptr, &explosionSprite);
  ReadSize(explosionSprite, explosionSize);

  // Built like the last-battle model: texture to the "mat1" material, part number from "obj1".
  E3DSigLoad("Material\\Graphic\\Dungeon\\ground.sig", 0, 100.0f, &groundModel);
  E3DCreateTexture("Material\\Graphic\\Monster\\enemy19.png", 0, 2, &groundTexture);
  E3DGetMaterialNoByName(groundModel, "mat1", &groundMaterial);
  E3DSetTextureToMaterial(groundModel, groundMaterial, groundTexture);
  E3DGetPartNoByName(groundModel, "obj1", &groundPart);
  return 0;
}

int CBattle::Release() {
  // The music channel is stopped before the samples it may be playing are freed below.
  if (FSOUND_IsPlaying(bgmChannel)) FSOUND_StopSound(bgmChannel);
  for (int* sprite : SpriteSlots()) E3DDestroySprite(*sprite);
  // Sounds are destroyed in the same order as they were loaded.
  for (const SoundFile& sound : kSoundFiles) E3DDestroySound(this->*sound.id);
  for (const FontParams& font : kFonts) E3DDestroyFont(this->*font.id);
  // Music is freed in the reverse of load order.
  for (int i = 2; i >= 0; --i) {
    FSOUND_Sample_Free(this->*kMusic[i].sample);
    // Clearing the member leaves no freed sample pointer in it.
    this->*kMusic[i].sample = nullptr;
  }
  E3DDestroySprite(backSprite);
  E3DDestroySprite(flashSprite);
  E3DDestroySprite(explosionSprite);
  // Each model is destroyed before the texture that Load attached to it.
  E3DDestroyHandlerSet(lastBattleModel);
  E3DDestroyTexture(lastBattleTexture);
  E3DDestroyHandlerSet(groundModel);
  E3DDestroyTexture(groundTexture);
  return 0;
}
