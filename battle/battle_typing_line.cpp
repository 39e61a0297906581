// The word to type: its text and its key line on translucent strips, the letters coloured
// by what the next keys will do, and the typed letters flying down to the active member's
// plate. The typed position moves on and the next word is drawn here.
#include "battle/alphabet_sheet.h"
#include "battle/battle.h"
#include "battle/text_at.h"
#include "core/safe_math.h"
#include "platform/easy3d/easy3d.h"

namespace {

constexpr int kRowNext = qm::kAlphabetNextKey;
constexpr int kRowFinishing = qm::kAlphabetFinishingKey;  // the keys that complete the fencer's next blade blow
constexpr int kRowOther = qm::kAlphabetOtherKey;
// The line's pitches in layout pixels, which also bound what a word may be.
constexpr float kKeyPitch = CTypingEngine::kKeyPitch;
// A word's text is as wide as this for each of its bytes, half of it either side of the centre.
constexpr float kTextBytePitch = CTypingEngine::kTextBytePitch;
const E3DCOLOR4UC kWhite{255, 255, 255, 255};
const E3DCOLOR4UC kKillAssured{255, 192, 255, 192};

// A key outside the sheet is shown as its last column, '-'.
const LetterGlyph& GlyphOf(const LetterGlyph (&glyphs)[CBattle::kGlyphs], char c) {
  const int column = qm::AlphabetSheetColumn(c);
  return glyphs[column >= 0 ? column : qm::kAlphabetSheetColumns - 1];
}

}  // namespace

float CBattle::KeyRowY() const {
  const float h = static_cast<float>(config.height);
  return config.alphabetAbove == 0 ? h / 2.0f + 70.0f * Scale() : h / 2.0f;
}

float CBattle::TextRowY() const {
  const float h = static_cast<float>(config.height);
  return config.alphabetAbove == 0 ? h / 2.0f : h / 2.0f + 70.0f * Scale();
}

float CBattle::KeyLineStart() const {
  return static_cast<float>(config.width) / 2.0f - static_cast<float>(word.keyString.size()) * kKeyPitch / 2.0f * Scale();
}

float CBattle::PlateTargetY() const {
  return static_cast<float>(config.height) - (0.35f * static_cast<float>(plateHeight) + 55.0f) * Scale();
}

int CBattle::DrawTypingLine() {
  if (state != BATTLE_TYPING || remaining <= 0) return 0;
  const float s = Scale();
  const float w = static_cast<float>(config.width);

  // 1. A typed letter takes off toward the active member's plate.
  if (keyCorrect) {
    if (typedPos >= 0 && typedPos < static_cast<int>(word.keyString.size())) {
      LetterGlyph letter = GlyphOf(glyphs, word.keyString[typedPos]);
      letter.posX = KeyLineStart() + static_cast<float>(typedPos) * kKeyPitch * s;
      letter.posY = KeyRowY();
      letter.posZ = 0.0f;
      const D3DXVECTOR2 towards(ColumnCentre(activeMember) - letter.posX, PlateTargetY() - letter.posY);
      D3DXVECTOR2 step;
      D3DXVec2Normalize(&step, &towards);
      step = step * (30.0f * static_cast<float>(config.frameStep));
      letter.velocityX = step.x;
      letter.velocityY = step.y;
      flyingLetters.push_back(letter);
    }
    typedPos += 1;
    keyCorrect = 0;
  }

  // 2. The strips behind the text and behind the keys still to type.
  const float backW = static_cast<float>(letterBackSize.width);
  const float backH = static_cast<float>(letterBackSize.height);
  const float displayLength = static_cast<float>(word.displayLength);
  const float keyCount = static_cast<float>(word.keyString.size());
  const float letterH = static_cast<float>(alphabetSize.height) / static_cast<float>(qm::kAlphabetSheetRows);
  E3DSetSpriteARGB(letterBackSprite, E3DCOLOR4UC{128, 255, 255, 255});
  E3DRenderSprite(letterBackSprite, qm::Ratio(2.0f * kTextBytePitch * s * displayLength, backW), qm::Ratio(30.0f * s, backH),
                  D3DXVECTOR3(w / 2.0f - displayLength * kTextBytePitch * s, TextRowY(), 0.0f));
  E3DRenderSprite(letterBackSprite, qm::Ratio((keyCount - static_cast<float>(typedPos)) * kKeyPitch * s, backW),
                  qm::Ratio(letterH * s, backH),
                  D3DXVECTOR3(KeyLineStart() + static_cast<float>(typedPos) * kKeyPitch * s, KeyRowY(), 0.0f));

  // 3. The next word, shown from this frame on.
  if (typedPos >= static_cast<int>(word.keyString.size())) {
    typedPos = 0;
    typing.PickWord(word);
  }

  // 4. Pale green once the pending charge would finish the monster.
  E3DCOLOR4UC colour = kWhite;
  if (monster.hp - chargePreview <= 0) {
    colour = kKillAssured;
    if (killSignalled == 0) {
      E3DPlaySound(hp0Sound, 0, 16384);
      killSignalled = 1;
      killAssured = true;
      if (InTutorial()) timePaused = true;
    }
  }
  E3DSetSpriteARGB(alphabetSprite, colour);

  // 5. The keys still to type.
  const CharacterRecord* active = MemberAt(activeMember);
  const bool fencer = active != nullptr && active->kind == KIND_FENCER && active->weapon != nullptr;
  const int blowLength = fencer ? qm::AtLeastOne(active->weapon->keysPerBlow) : 1;
  const int keysToBlow = blowLength - keysTowardBlow % blowLength;
  const float start = KeyLineStart();
  const float rowY = KeyRowY();
  for (int i = typedPos; i < static_cast<int>(word.keyString.size()); ++i) {
    const int row = i == typedPos ? kRowNext : (fencer && i < typedPos + keysToBlow ? kRowFinishing : kRowOther);
    const LetterGlyph& g = GlyphOf(glyphs, word.keyString[i]);
    E3DSetSpriteUV(alphabetSprite, g.u0, g.u1, g.vTop[row], g.vBottom[row]);
    E3DRenderSprite(alphabetSprite, s, s, D3DXVECTOR3(start + static_cast<float>(i) * kKeyPitch * s, rowY, 0.0f));
  }

  // 6. The letters in flight, until they reach the panel.
  const float targetY = PlateTargetY();
  for (size_t i = 0; i < flyingLetters.size();) {
    LetterGlyph& letter = flyingLetters[i];
    if (letter.posY < targetY) {
      letter.posX += letter.velocityX;
      letter.posY += letter.velocityY;
      letter.posZ = 0.0f;
      E3DSetSpriteUV(alphabetSprite, letter.u0, letter.u1, letter.vTop[kRowNext], letter.vBottom[kRowNext]);
      E3DRenderSprite(alphabetSprite, 1.0f, 1.0f, D3DXVECTOR3(letter.posX, letter.posY, 0.0f));
      ++i;
    } else {
      flyingLetters.erase(flyingLetters.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  return 0;
}

int CBattle::DrawWordText() {
  if (state != BATTLE_TYPING || remaining <= 0) return 0;
  const POINT at = qm::TextAt(
      static_cast<float>(config.width) / 2.0f - static_cast<float>(word.displayLength) * kTextBytePitch * Scale(), TextRowY());
  E3DDrawTextByFontID(screenId, wordFont, at, word.displayText.c_str(), kWhite);
  return 0;
}
