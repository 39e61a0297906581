#include "game/scene_table.h"

#include "game/rows/scene_rows.h"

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
