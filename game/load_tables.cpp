/*
 * Each table is loaded after the tables it points to: first effects and sounds, then the skill
 * table, then the item database. The monster table only gets its links and -1 markers, so no floor
 * counts as loaded until a scene loads one.
 */
#include "game/load_tables.h"

#include "data/item_db.h"
#include "data/monster_table.h"
#include "data/se_effect_table.h"
#include "data/skill_table.h"

void LoadGameTables(int screenId) {
  g_EffectScreenId = screenId;
  LoadEffectTable();
  LoadSeTable();
  g_SkillTable.effects = &g_EffectTable;
  g_SkillTable.seTable = &g_SeTable;
  g_SkillTable.Load();
  g_ItemDb.skillTable = &g_SkillTable;
  g_ItemDb.seTable = &g_SeTable;
  g_ItemDb.LoadAll();
  g_MonsterTable.screenId = screenId;
  g_MonsterTable.skills = &g_SkillTable;
  g_MonsterTable.lastPickSprite = -1;
  g_MonsterTable.loadedFloor = -1;
}
