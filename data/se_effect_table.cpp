/*
 * Holds the battle's sound and effect tables as globals, fills them through the schema loaders,
 * looks up entries by id, and frees the sprites and sounds that loading made.
 */
#include "data/se_effect_table.h"

#include "data/se_effect_schema.h"
#include "data/table_media.h"

SeTable g_SeTable;
EffectTable g_EffectTable;
int g_EffectScreenId = 0;

void LoadEffectTable() {
  // The pictures' texture filter uses g_EffectScreenId, so that screen has to be set before this
  // runs.
  const TableLinks links{.mediaFolder = "Material\\Graphic\\Effect\\", .screen = g_EffectScreenId};
  LoadKeyed(kEffectTable, links, g_EffectTable, [](const EffectRecord& record) { return record; });
}

void LoadSeTable() {
  const TableLinks links{.mediaFolder = "Material\\SE\\Battle\\"};
  // Only the made sound is kept for each id, so the SE table maps an id straight to a sound.
  LoadKeyed(kSeTable, links, g_SeTable, [](const SoundEffectLine& line) { return line.sound; });
}

int FindSeSound(const SeTable& table, int id, int* sound) {
  const auto it = table.find(id);
  // A miss returns 1 and leaves *sound unchanged, so the caller's starting value stands.
  if (it == table.end()) return 1;
  *sound = it->second;
  return 0;
}

int FindEffect(EffectTable& table, int id, EffectRecord** record) {
  const auto it = table.find(id);
  // The pointer is into the map and stays valid until the table is cleared, which LoadKeyed does
  // on a reload.
  if (it == table.end()) return 1;
  *record = &it->second;
  return 0;
}

void ReleaseSeTable() {
  // The entries stay in the map afterwards, still holding the ids of the destroyed sounds.
  for (const auto& entry : g_SeTable) DestroyTableSound(entry.second);
}

void ReleaseEffectTable() {
  for (const auto& entry : g_EffectTable) DestroyTableSprite(entry.second.sprite);
}
