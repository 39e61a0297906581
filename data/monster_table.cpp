/*
 * Loads the current floor's monsters into two lists, split by the special column, and picks
 * monsters for battles by copying records. The table owns the pictures that loading creates and
 * destroys them before the next load. ChooseSkill maps one raw random number into a monster's
 * cumulative skill-weight ranges. Reload expects requestedFloor to be set first, and it records
 * loadedFloor once loading is done.
 */
#include "data/monster_table.h"

#include <algorithm>
#include <cstdio>

#include "core/genrand.h"
#include "data/monster_schema.h"
#include "data/table_media.h"

CMonsterTable g_MonsterTable;

size_t MonsterRecord::DrawableSkillCount() const { return std::min(skills.size(), skillWeights.size()); }

// Only indices below both list lengths count, so a trailing skill with no weight is never drawn.
uint32_t MonsterRecord::SkillWeightTotal() const {
  uint32_t total = 0;
  for (size_t i = 0; i < DrawableSkillCount(); ++i)
    if (skillWeights[i] > 0) total += static_cast<uint32_t>(skillWeights[i]);
  return total;
}

// Example: weights 3, -2, 5 give a total of 8. A draw of 13 gives r = 5. Skill 0 covers 0 to 2, so
// r becomes 2. Skill 1 has width 0 and is passed. 2 < 5, so skill 2 is returned.
int MonsterRecord::ChooseSkill(uint32_t draw) const {
  const uint32_t total = SkillWeightTotal();
  if (total == 0) return -1;
  uint32_t r = draw % total;
  for (size_t i = 0; i < DrawableSkillCount(); ++i) {
    const uint32_t w = skillWeights[i] > 0 ? static_cast<uint32_t>(skillWeights[i]) : 0;
    if (r < w) return static_cast<int>(i);
    r -= w;
  }
  return -1;
}

void CMonsterTable::Load() {
  // Pictures of the floor being replaced go first, whichever list or floor they belong to.
  ReleaseSprites();
  randomMonsters.clear();
  specialMonsters.clear();
  char path[64];
  // requestedFloor fills the %d, so floor 2 reads Data\Battle\Monster2.csv.
  std::snprintf(path, sizeof path, kMonsterTable.file, requestedFloor);
  const TableLinks links{
      .skills = skills, .mediaFolder = "Material\\Graphic\\Monster\\", .screen = screenId, .madeSprites = &m_sprites};
  MonsterRecord w;  // one working record for every line: short lines inherit from it
  LoadTable(path, kMonsterTable.needed, kMonsterTable.shortLine, [&](const TableFields& fields) {
    // Each line brings its own skills and weights, and its working float is 0.
    w.skillWeights.clear();
    w.skills.clear();
    w.work = 0.0f;
    ReadLine(kMonsterTable, fields, w, w, links, [] {});
    (w.special == 0 ? randomMonsters : specialMonsters).push_back(w);
  });
}

void CMonsterTable::Reload() {
  if (loadedFloor > 0) ReleaseSprites();
  Load();
  // Set only after Load, so it names the floor whose records the lists now hold.
  loadedFloor = requestedFloor;
}

void CMonsterTable::ReleaseSprites() {
  for (int sprite : m_sprites) DestroyTableSprite(sprite);
  m_sprites.clear();
}

bool CMonsterTable::PickRandom(MonsterRecord* out) {
  if (randomMonsters.empty()) return false;
  const uint32_t count = static_cast<uint32_t>(randomMonsters.size());
  uint32_t i = GenrandInt32() % count;
  // The second draw is not compared again, so the same picture can still come twice in a row. With
  // one monster it always does.
  if (randomMonsters[i].sprite == lastPickSprite) i = GenrandInt32() % count;
  *out = randomMonsters[i];
  // Remembered by sprite rather than by index, so two records sharing a picture count as the same.
  lastPickSprite = out->sprite;
  return true;
}

bool CMonsterTable::PickSpecial(int index, MonsterRecord* out) const {
  if (index < 0 || static_cast<size_t>(index) >= specialMonsters.size()) return false;
  *out = specialMonsters[static_cast<size_t>(index)];
  return true;
}

// Only the random-encounter list is indexed here. The pointer points into the vector and lasts
// only until the next Load clears it.
MonsterRecord* CMonsterTable::GetRecord(int index) {
  if (index < 0 || static_cast<size_t>(index) >= randomMonsters.size()) return nullptr;
  return &randomMonsters[static_cast<size_t>(index)];
}
