#include "battle/alphabet_sheet.h"
#include "battle/battle.h"

namespace {

// One glyph a column of the alphabet picture, with the UV rows of its three styles.
void BuildGlyphs(LetterGlyph (&glyphs)[CBattle::kGlyphs]) {
  const float w = 1.0f / static_cast<float>(qm::kAlphabetSheetColumns);
  const float rows = static_cast<float>(qm::kAlphabetSheetRows);
  for (int i = 0; i < CBattle::kGlyphs; ++i) {
    LetterGlyph& g = glyphs[i];
    g = LetterGlyph();
    g.u0 = static_cast<float>(i) * w;
    g.u1 = static_cast<float>(i) * w + w;
    for (int row = 0; row < qm::kAlphabetSheetRows; ++row) {
      g.vTop[row] = static_cast<float>(row) / rows;
      g.vBottom[row] = static_cast<float>(row + 1) / rows;
    }
  }
}

// Room enough that a frame never grows these lists.
constexpr size_t kFlyingLetterRoom = 64;
constexpr size_t kRunningEffectRoom = 64;
constexpr size_t kDamageNumberRoom = 16;

}  // namespace

int CBattle::Setup(int screen, GameConfig newConfig, PlayerData* partyRecord, CSkillTable* skills, CItemDb* items,
                   int* scene, CMonsterTable* monsters, const BattleSite& hostSite) {
  config = std::move(newConfig);
  screenId = screen;
  skillTable = skills;
  itemDb = items;
  party = partyRecord;
  monsterTable = monsters;
  site = hostSite;
  sceneRequest = scene;

  activeMember = 0;
  for (int& k : keys) k = 0;

  // The first of the skill keys A, S, D, F the party holds; with none, "無" (2), so the
  // mage's spell always has a rate and a picture.
  spellAttribute = 2;
  if (party != nullptr) {
    for (int i = 0; i < 4; ++i) {
      if (party->skillKeys[i]) {
        spellAttribute = 2 + i;
        break;
      }
    }
  }

  introTimer1 = 60;
  coverAlpha = 0;
  introTimer2 = 60;
  flashAlpha = 255;
  introTimer3 = 60;
  risePosition = static_cast<float>(config.height);
  columnScrollU = 0.0f;
  columnScrollV = 0.0f;
  columnEmissive[0] = 255;
  columnEmissive[1] = 255;
  columnEmissive[2] = 215;
  columnEmissive[3] = 215;
  groundPosition = 0.0f;
  groundSpeed = 0.0f;
  bom02Played = false;
  bom11Played = false;
  growthCounter = 0;
  holdCounter = 0;
  explosionScale = 1.0f;
  explosionAlpha = 64;
  lastBattle = false;
  timePaused = false;
  confirmEndsAttack = true;

  Load();
  BuildGlyphs(glyphs);
  typing.Setup(config);

  flyingLetters.reserve(kFlyingLetterRoom);
  runningEffects.reserve(kRunningEffectRoom);
  commands.reserve(2);
  for (int i = 0; i < kPlaces; ++i) {
    partyDamageNumbers[i].reserve(kDamageNumberRoom);
    partyDamageTimers[i].reserve(kDamageNumberRoom);
  }

  state = BATTLE_NONE;
  bgmChannel = -1;
  timeLimit = 7000;
  return 0;
}
