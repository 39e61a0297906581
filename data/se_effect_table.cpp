#include "data/se_effect_table.h"

#include <string>
#include <vector>

#include "core/parse_int.h"
#include "data/crypt_text_file.h"
#include "data/table_media.h"

SeTable g_SeTable;
EffectTable g_EffectTable;
int g_EffectScreenId = 0;

void LoadEffectTable() {
  g_EffectTable.clear();
  CCryptTextFile file;
  file.Load("Data\\Battle\\Effect.csv");
  std::vector<std::string>* fields = nullptr;
  while (file.ReadRecord(&fields) == 0) {
    const std::vector<std::string>& f = *fields;
    // A short line inserts nothing, so it makes no picture either.
    if (f.size() < 7) continue;
    const int id = qm::ParseInt(f[0]);
    if (g_EffectTable.count(id) != 0) continue;  // the first line of an id stays
    EffectRecord record;
    CreateTableSprite("Material\\Graphic\\Effect\\", f[1], g_EffectScreenId, &record.sprite, &record.width,
                      &record.height);
    record.kind = qm::ParseInt(f[2]);
    record.columns = qm::ParseInt(f[3]);
    record.rows = qm::ParseInt(f[4]);
    record.drawWidth = qm::ParseInt(f[5]);
    record.drawHeight = qm::ParseInt(f[6]);
    g_EffectTable.emplace(id, record);
  }
  file.Close();
}

void LoadSeTable() {
  g_SeTable.clear();
  CCryptTextFile file;
  file.Load("Data\\Battle\\SE.csv");
  std::vector<std::string>* fields = nullptr;
  while (file.ReadRecord(&fields) == 0) {
    const std::vector<std::string>& f = *fields;
    if (f.size() < 2) continue;
    const int id = qm::ParseInt(f[0]);
    if (g_SeTable.count(id) != 0) continue;
    g_SeTable.emplace(id, LoadTableSound("Material\\SE\\Battle\\", f[1]));
  }
  file.Close();
}

int FindSeSound(const SeTable& table, int id, int* sound) {
  const auto it = table.find(id);
  if (it == table.end()) return 1;
  *sound = it->second;
  return 0;
}

int FindEffect(EffectTable& table, int id, EffectRecord** record) {
  const auto it = table.find(id);
  if (it == table.end()) return 1;
  *record = &it->second;
  return 0;
}

void ReleaseSeTable() {
  for (const auto& entry : g_SeTable) DestroyTableSound(entry.second);
}

void ReleaseEffectTable() {
  for (const auto& entry : g_EffectTable) DestroyTableSprite(entry.second.sprite);
}
