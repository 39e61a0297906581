#include "game/scene_table.h"

#include "dungeon/dungeon_scene.h"
#include "scenes/ending_scene.h"
#include "scenes/logo_scene.h"
#include "scenes/title_scene.h"

namespace {

// One row a scene, in the order of the scene numbers.
const SceneRoutines* const kScenes[] = {
    &kLogoRow,
    &kTitleRow,
    &kDungeonRow,
    &kEndingRow,
};

}  // namespace

const SceneRoutines* FindScene(int scene) {
  for (const SceneRoutines* row : kScenes) {
    if (row->scene == scene) return row;
  }
  return nullptr;
}
