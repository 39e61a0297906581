// Each scene's row for the scene switch: the routines that wire the scene's object to the
// objects it hosts or hands on (game/global_objects.h). One file a row, beside this one.
#pragma once

#include "core/scene_routines.h"

extern const SceneRoutines kLogoRow;
extern const SceneRoutines kTitleRow;
extern const SceneRoutines kTownRow;
extern const SceneRoutines kDungeonRow;
extern const SceneRoutines kEndingRow;
extern const SceneRoutines kNewGameRow;
extern const SceneRoutines kLoadRow;
extern const SceneRoutines kTutorialRow;
extern const SceneRoutines kBattleTestRow;
