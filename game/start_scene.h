// A testing aid for scripted runs and screenshots: QM_SCENE starts the game on a scene
// with the new party, all three members in the formation (QM_FLOOR gives the dungeon's
// floor). The game's own menus never use it.
#pragma once

// Before the first frame: nothing unless the run names a start scene.
void ApplyStartScene();
