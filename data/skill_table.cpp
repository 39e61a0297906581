#include "data/skill_table.h"

#include "core/parse_int.h"
#include "data/crypt_text_file.h"
#include "data/table_fields.h"

CSkillTable g_SkillTable;

namespace {

// Stores one field into the working step by its position g within the group.
void StoreGroupField(SkillLevel& step, int g, const std::string& text, EffectTable* effects, const SeTable* seTable) {
  switch (g) {
    case 0:
    case 1: {
      EffectRecord*& slot = g == 0 ? step.effectA : step.effectB;
      // An id the effect table lacks leaves the slot empty, not the previous step's picture.
      slot = nullptr;
      if (effects != nullptr) FindEffect(*effects, qm::ParseInt(text), &slot);
      if (g == 1) step.useB = 0;
      break;
    }
    case 2: step.powerFull = qm::ParseInt(text); break;
    case 3: step.powerLow = qm::ParseInt(text); break;
    case 4: step.duration = qm::ParseInt(text); break;
    case 5: step.delay = qm::ParseInt(text); break;
    case 6: step.pointX = qm::ParseFloat(text); break;
    case 7: step.pointY = qm::ParseFloat(text); break;
    case 8: step.speed = qm::ParseFloat(text); break;
    case 9: step.scaleX = qm::ParseFloat(text); break;
    case 10: step.scaleY = qm::ParseFloat(text); break;
    case 11:
      step.sound = -1;
      if (seTable != nullptr) FindSeSound(*seTable, qm::ParseInt(text), &step.sound);
      break;
    case 12: step.target = qm::ParseInt(text); break;
    case 13: step.mark = qm::ParseInt(text); break;
    case 14: step.firstFrame = qm::ParseInt(text); break;
    case 15: step.frameCount = qm::ParseInt(text); break;
    case 16: step.playSound = qm::ParseInt(text); break;
    case 17: step.fixedVariant = qm::ParseInt(text); break;
    case 18: step.samePlace = qm::ParseInt(text); break;
    case 19: step.randomPoint = qm::ParseInt(text); break;
    case 20: step.magical = qm::ParseInt(text); break;
    default: step.alternate = qm::ParseInt(text); break;
  }
}

}  // namespace

void CSkillTable::Load() {
  records.clear();
  CCryptTextFile file;
  file.Load("Data\\Battle\\Skill.csv");
  SkillRecord working;
  SkillLevel step;
  std::vector<std::string>* fields = nullptr;
  while (file.ReadRecord(&fields) == 0) {
    const std::vector<std::string>& f = *fields;
    if (f.size() < 4) break;  // a short line ends the table
    const int id = qm::ParseInt(f[0]);
    working.name = f[1];
    working.value2 = qm::ParseInt(f[2]);
    working.levels.clear();
    for (size_t i = 3; i < f.size(); ++i) {
      const int g = static_cast<int>((i - 3) % kGroupFields);
      StoreGroupField(step, g, f[i], effects, seTable);
      if (g == kGroupFields - 1) working.levels.push_back(step);
    }
    records.emplace(id, working);  // an id already present keeps its first record
  }
  file.Close();
}

SkillRecord* CSkillTable::Find(int id) {
  const auto it = records.find(id);
  return it == records.end() ? nullptr : &it->second;
}
