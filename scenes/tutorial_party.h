// The party of the tutorial and the battle test, from Data\Player\TutorialPlayer.csv.
#pragma once

class CDungeon;
struct FloorProgress;
struct PlayerData;

// Keeps the party, the progress, the dungeon and g_ItemDb, loads the tutorial party and
// grows its members from their level-1 values to their level (the screen id is not used).
void SetupTutorialParty(int screenId, PlayerData* party, FloorProgress* progress, CDungeon* dungeon);
// Reads the tutorial party into the record kept by SetupTutorialParty.
void LoadTutorialPlayer();
