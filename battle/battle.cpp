/*
 * Links formation places to party members and counts the places the battle can use. It splits the
 * screen width into one column per usable place and reports which scene hosts the battle through
 * the shared scene request. It also gathers pointers to the 23 picture-id fields, so they can be
 * walked in a single loop.
 */
#include "battle/battle.h"

#include "core/scene_id.h"

CBattle::CBattle() {
  spotX = 0;
  spotY = 0;
}

// The formation holds member indices, not members, so place 0 may hold member 2; an entry outside
// 0 to 2 gives null just like a place past the formation's end.
CharacterRecord* CBattle::MemberAt(int place) const {
  if (party == nullptr || place < 0 || place >= static_cast<int>(party->formation.size())) return nullptr;
  const int index = party->formation[place];
  if (index < 0 || index >= kPlaces) return nullptr;
  return &party->members[index];
}

int CBattle::FormationSize() const {
  if (party == nullptr) return 0;
  // The places the battle can use: at most three (its per-place arrays), and none from an
  // entry that names no member, so that every place below the size has a member.
  int n = 0;
  while (n < kPlaces && n < static_cast<int>(party->formation.size()) && party->formation[n] >= 0 &&
         party->formation[n] < kPlaces) {
    ++n;
  }
  return n;
}

// Each usable place gets an equal share of the screen width; with width 960 and three places a
// column is 320, so place 1 is centred at 480. An empty formation counts as one column, so there
// is no division by zero.
float CBattle::ColumnCentre(int place) const {
  const int n = FormationSize();
  const float column = static_cast<float>(config.width) / static_cast<float>(n > 0 ? n : 1);
  return column * (static_cast<float>(place) + 0.5f);
}

// A null scene request means neither the tutorial nor the battle test, so both checks return
// false.
bool CBattle::InTutorial() const { return sceneRequest != nullptr && *sceneRequest == SCENE_TUTORIAL; }

bool CBattle::InBattleTest() const { return sceneRequest != nullptr && *sceneRequest == SCENE_BATTLETEST; }

std::array<int*, 23> CBattle::SpriteSlots() {
  return {&faceSprites[0],      &faceSprites[1],     &faceSprites[2],     &plateSprite,         &plateBackSprite,
          &plateFontSprite,     &hpYellowSprite,     &expGreenSprite,     &hpRedSprite,         &edgeSprite,
          &alphabetSprite,      &hpGaugeSprite,      &hpGaugeBackSprite,  &timeGaugeSprite,     &letterBackSprite,
          &numberSprite,        &attributeSprites[0], &attributeSprites[1], &attributeSprites[2], &attributeSprites[3],
          &menuSprite,          &menuBackSprite,     &analyzeBarSprite};
}
