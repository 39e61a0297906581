#include "data/skill_table.h"

#include "data/skill_schema.h"

CSkillTable g_SkillTable;

void CSkillTable::Load() {
  records.clear();
  const TableLinks links{.sounds = seTable, .effects = effects};
  SkillRecord working;
  // The working step is written only through the columns, so the words the battle fills
  // at launch (useB among them) stay 0.
  SkillLevel step;
  LoadTable(kSkillTable.file, kSkillTable.needed, kSkillTable.shortLine, [&](const TableFields& fields) {
    working.levels.clear();
    ReadLine(kSkillTable, fields, working, step, links, [&] { working.levels.push_back(step); });
    records.emplace(KeyOf(kSkillTable, fields), working);  // an id already present keeps its first record
  });
}

SkillRecord* CSkillTable::Find(int id) {
  const auto it = records.find(id);
  return it == records.end() ? nullptr : &it->second;
}
