#include "game/scene_table.h"

#include "battle/battle_test_scene.h"
#include "dungeon/dungeon_scene.h"
#include "scenes/ending_scene.h"
#include "scenes/load_scene.h"
#include "scenes/logo_scene.h"
#include "scenes/new_game_scene.h"
#include "scenes/title_scene.h"
#include "scenes/town_scene.h"
#include "scenes/tutorial_scene.h"

namespace {

// One row a scene, in the order of the scene numbers.
const SceneRoutines* const kScenes[] = {
    &kLogoRow,
    &kTitleRow,
    &kTownRow,
    &kDungeonRow,
    &kEndingRow,
    &kNewGameRow,
    &kLoadRow,
    &kTutorialRow,
    &kBattleTestRow,
};

}  // namespace

const SceneRoutines* FindScene(int scene) {
  for (const SceneRoutines* row : kScenes) {
    if (row->scene == scene) return row;
  }
  return nullptr;
}
