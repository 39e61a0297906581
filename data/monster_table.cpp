#include "data/monster_table.h"

#include <algorithm>
#include <cstdio>

#include "core/genrand.h"
#include "core/parse_int.h"
#include "data/crypt_text_file.h"
#include "data/table_fields.h"
#include "data/table_media.h"

CMonsterTable g_MonsterTable;

size_t MonsterRecord::DrawableSkillCount() const { return std::min(skills.size(), skillWeights.size()); }

uint32_t MonsterRecord::SkillWeightTotal() const {
  uint32_t total = 0;
  for (size_t i = 0; i < DrawableSkillCount(); ++i)
    if (skillWeights[i] > 0) total += static_cast<uint32_t>(skillWeights[i]);
  return total;
}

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
  std::snprintf(path, sizeof path, "Data\\Battle\\Monster%d.csv", requestedFloor);
  CCryptTextFile file;
  file.Load(path);
  MonsterRecord w;  // one working record for every line: short lines inherit from it
  std::vector<std::string>* fields = nullptr;
  while (file.ReadRecord(&fields) == 0) {
    const std::vector<std::string>& f = *fields;
    if (f.size() < 20) break;  // a short line ends the table
    w.skillWeights.clear();
    for (size_t i = 0; i < f.size(); ++i) {
      const std::string& t = f[i];
      switch (i) {
        case 0: w.name = t; break;
        case 1: w.value1 = qm::ParseInt(t); break;
        case 2: w.value2 = qm::ParseInt(t); break;
        case 3: w.maxHp = qm::ParseInt(t); break;
        case 4: w.hp = qm::ParseInt(t); break;
        case 5: w.value5 = qm::ParseInt(t); break;
        case 6: w.value6 = qm::ParseInt(t); break;
        case 7: w.physicalDefence = qm::ParseInt(t); break;
        case 8: w.magicDefence = qm::ParseInt(t); break;
        case 9: w.goldMax = qm::ParseInt(t); break;
        case 10: w.goldMin = qm::ParseInt(t); break;
        case 11:
          CreateTableSprite("Material\\Graphic\\Monster\\", t, screenId, &w.sprite, &w.width, &w.height);
          if (w.sprite != -1) m_sprites.push_back(w.sprite);
          break;
        case 12: w.drawWidth = qm::ParseInt(t); break;
        case 13: w.drawHeight = qm::ParseInt(t); break;
        case 14: w.scale = qm::ParseFloat(t); break;
        case 15: w.value15 = qm::ParseFloat(t); break;
        case 16:
          w.value16 = qm::ParseFloat(t);
          w.skills.clear();
          w.work = 0.0f;
          break;
        case 17: w.special = qm::ParseInt(t); break;
        case 18: case 19: case 20: case 21: case 22: case 23:
          w.attributeRates[i - 18] = qm::ParseFloat(t);
          break;
        case 24: w.expPerHit = qm::ParseInt(t); break;
        case 25: w.accessoryAttackBonus = qm::ParseInt(t); break;
        case 26: w.accessoryDefenceBonus = qm::ParseInt(t); break;
        default:
          // A missing skill id appends null, so skills and weights stay in step.
          if ((i - 27) % 2 == 0)
            w.skills.push_back(skills != nullptr ? skills->Find(qm::ParseInt(t)) : nullptr);
          else
            w.skillWeights.push_back(qm::ParseInt(t));
          break;
      }
    }
    (w.special == 0 ? randomMonsters : specialMonsters).push_back(w);
  }
  file.Close();
}

void CMonsterTable::Reload() {
  if (loadedFloor > 0) ReleaseSprites();
  Load();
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
  if (randomMonsters[i].sprite == lastPickSprite) i = GenrandInt32() % count;
  *out = randomMonsters[i];
  lastPickSprite = out->sprite;
  return true;
}

bool CMonsterTable::PickSpecial(int index, MonsterRecord* out) const {
  if (index < 0 || static_cast<size_t>(index) >= specialMonsters.size()) return false;
  *out = specialMonsters[static_cast<size_t>(index)];
  return true;
}

MonsterRecord* CMonsterTable::GetRecord(int index) {
  if (index < 0 || static_cast<size_t>(index) >= randomMonsters.size()) return nullptr;
  return &randomMonsters[static_cast<size_t>(index)];
}
