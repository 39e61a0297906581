// Their constructors and destructors touch no other global, so the order between files is
// free.
#include "game/global_objects.h"

CWindowFrame g_WindowFrame;

GameSession g_Session;

CLogoScene g_LogoScene;
CTitleScene g_TitleScene;
CNewGameScene g_NewGameScene;
CLoadScene g_LoadScene;
CTownScene g_TownScene;
CTutorialScene g_TutorialScene;
CEndingScene g_EndingScene;
CBattleTestScene g_BattleTestScene;

CBattle g_Battle;
CDungeon g_Dungeon;
CDungeonScene g_DungeonScene;
CMinimap g_Minimap;
CHelpBar g_HelpBar;
int g_DungeonHidden = 0;
