// The monsters of the floor being played, loaded from Data\Battle\Monster%d.csv whenever
// the floor changes (0 is the tutorial's). A battle fights a copy of a record.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/skill_table.h"

struct MonsterRecord {
  std::string name;
  int value1 = 0;
  int value2 = 0;
  int maxHp = 0;
  int hp = 0;
  int value5 = 0;
  int value6 = 0;
  int unfilled = 0;
  int physicalDefence = 0;
  int magicDefence = 0;
  // Damage multipliers for 斬, 打, 無, 火, 氷, 雷.
  float attributeRates[6] = {0, 0, 0, 0, 0, 0};
  int goldMax = 0;
  int goldMin = 0;
  int sprite = -1;
  int drawHeight = 0;
  int drawWidth = 0;
  int width = 0;
  int height = 0;
  float scale = 0.0f;
  float value15 = 0.0f;
  float value16 = 0.0f;
  float work = 0.0f;  // a working value; 0 in every loaded record
  int special = 0;
  int expPerHit = 0;
  int accessoryAttackBonus = 0;
  int accessoryDefenceBonus = 0;
  std::vector<SkillRecord*> skills;
  std::vector<int> skillWeights;

  // The skills that take part in the weighted draw: those that have a weight.
  size_t DrawableSkillCount() const;
  // The total weight of the drawable skills, negative weights counting as 0.
  uint32_t SkillWeightTotal() const;
  // The index of the skill whose weight range holds `draw` mod the total, or -1 when the
  // total is 0 (the monster then does nothing that turn).
  int ChooseSkill(uint32_t draw) const;
};

class CMonsterTable {
 public:
  void Load();
  void Reload();
  // Destroys the pictures this table made; the records stay.
  void ReleaseSprites();
  // Copies a random-encounter monster into *out, drawing once more when the draw lands
  // on the picture given last. False (and *out untouched) when the floor has none.
  bool PickRandom(MonsterRecord* out);
  // Copies special monster `index` into *out; false when there is no such monster.
  bool PickSpecial(int index, MonsterRecord* out) const;
  // The random-encounter monster at `index`, or null.
  MonsterRecord* GetRecord(int index);

  std::vector<MonsterRecord> randomMonsters;
  std::vector<MonsterRecord> specialMonsters;
  int screenId = 0;
  CSkillTable* skills = nullptr;
  int lastPickSprite = -1;
  int requestedFloor = 0;
  int loadedFloor = -1;

 private:
  // Every sprite made by the last load that is not destroyed yet.
  std::vector<int> m_sprites;
};

extern CMonsterTable g_MonsterTable;
