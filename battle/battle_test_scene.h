// The battle test: a menu on a plain background where the tester picks a dungeon level and
// one of its random-encounter monsters by number, fights it with the tutorial's party, and
// leaves for the title. While a fight runs the battle owns the keys and the screen.
#pragma once

#include "core/game_config.h"

class CBattle;
class CMonsterTable;

class CBattleTestScene {
 public:
  // The menu rows.
  enum Row { ROW_LEVEL = 0, ROW_MONSTER = 1, ROW_BATTLE = 2, ROW_EXIT = 3 };

  void Init(int screen, GameConfig configuration, int* scene, int* state, CBattle* battleObject,
            CMonsterTable* monsters);
  // Each does nothing while a fight runs.
  void ReadInput();
  void Update();
  void DrawText();

  int screenId = 0;
  int font = 0;
  GameConfig config;
  CMonsterTable* monsterTable = nullptr;
  CBattle* battle = nullptr;
  int* sceneRequest = nullptr;
  int* battleState = nullptr;
  int keys[256] = {};
  int confirm = 0;
  int direction = -1;
  int row = ROW_LEVEL;
  int level = 1;          // 1 to 4
  int monsterNumber = 0;  // index into the level's random-encounter monsters
  int battleTrigger = 0;  // 1: the battle starts a fight in the next frame

 private:
  bool Idle() const;
  // The monster table follows `level`, loading only when another level is loaded.
  void FollowLevel();
};
