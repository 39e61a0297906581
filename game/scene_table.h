// The scenes' rows, looked up by scene number. A scene without a row (7, values above 9,
// scenes not built) initialises, releases and draws nothing.
#pragma once

#include "core/scene_routines.h"

const SceneRoutines* FindScene(int scene);
