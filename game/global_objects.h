// The game's long-lived objects: the window frame, each scene's object, and the battle, the
// dungeon, its minimap and its key guide that the dungeon, the tutorial and the battle test
// host. Constructed before WinMain runs and destroyed after it returns; only the wiring and
// the tests reach them by name, every folder below takes what it needs as arguments.
#pragma once

#include "battle/battle.h"
#include "battle/battle_test_scene.h"
#include "data/game_session.h"
#include "dungeon/dungeon.h"
#include "dungeon/dungeon_scene.h"
#include "dungeon/help_bar.h"
#include "dungeon/minimap.h"
#include "game/window_frame.h"
#include "scenes/ending_scene.h"
#include "scenes/load_scene.h"
#include "scenes/logo_scene.h"
#include "scenes/new_game_scene.h"
#include "scenes/title_scene.h"
#include "scenes/town_scene.h"
#include "scenes/tutorial_scene.h"

extern CWindowFrame g_WindowFrame;

// What is saved: the party and the key guide.
extern GameSession g_Session;

extern CLogoScene g_LogoScene;
extern CTitleScene g_TitleScene;
extern CNewGameScene g_NewGameScene;
extern CLoadScene g_LoadScene;
extern CTownScene g_TownScene;
extern CTutorialScene g_TutorialScene;
extern CEndingScene g_EndingScene;
extern CBattleTestScene g_BattleTestScene;

extern CBattle g_Battle;
extern CDungeon g_Dungeon;
extern CDungeonScene g_DungeonScene;
extern CMinimap g_Minimap;
extern CHelpBar g_HelpBar;
// Nonzero while something covers the dungeon view (the dungeon menu, the last battle's
// introduction): the 3D dungeon and the minimap are not drawn then.
extern int g_DungeonHidden;
