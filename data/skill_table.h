// Every skill by id: a short scripted sequence of visual steps, each of which may also
// hurt a party member. Loaded once at start-up from Data\Battle\Skill.csv, after the effect
// and sound tables and before the item tables. Records never move once inserted.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "data/se_effect_table.h"

// One step. Words marked "run" are written by the battle when it launches the step; the
// loader leaves them 0. Times in the file are thirtieths of a second.
struct SkillLevel {
  EffectRecord* effectA = nullptr;
  EffectRecord* effectB = nullptr;
  EffectRecord* effect = nullptr;  // run
  int useB = 0;                    // run; carries over from launch to launch
  int powerFull = 0;
  int powerLow = 0;
  int duration = 0;
  int framesTotal = 0;  // run
  int delay = 0;
  int delayLeft = 0;  // run
  int firstFrame = 0;
  int frameCount = 0;
  int frame = 0;     // run
  float x = 0.0f;    // run
  float y = 0.0f;    // run
  float pointX = 0.0f;
  float pointY = 0.0f;
  float work = 0.0f;  // run
  float speed = 0.0f;
  float scaleX = 0.0f;
  float scaleY = 0.0f;
  int sound = -1;
  int playSound = 0;
  int target = 0;  // 0..2 a formation place; 3 a random place; 4 or more strikes nobody
  float variant = 0.0f;  // run
  int mark = 0;
  int applied = 0;  // run
  int fixedVariant = 0;
  int samePlace = 0;
  int randomPoint = 0;
  int active = 0;  // run
  int magical = 0;
  int alternate = 0;
};

struct SkillRecord {
  std::string name;
  int value2 = 0;  // column 2, kept with the record
  std::vector<SkillLevel> levels;
};

class CSkillTable {
 public:
  void Load();
  // The skill with that id, or null.
  SkillRecord* Find(int id);

  std::unordered_map<int, SkillRecord> records;
  EffectTable* effects = nullptr;
  SeTable* seTable = nullptr;
};

extern CSkillTable g_SkillTable;
