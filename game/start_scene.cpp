/*
 * Puts the party into a freshly built new-game state and requests a scene, all before the first
 * frame.
 */
#include "game/start_scene.h"

#include <algorithm>

#include "core/scene_id.h"
#include "data/item_db.h"
#include "data/sort_orders.h"
#include "dungeon/dungeon.h"
#include "game/global_objects.h"
#include "platform/runtime/run_options.h"
#include "scenes/new_game_scene.h"

void ApplyStartScene() {
  const qm::RunOptions& run = qm::Options();
  // A negative startScene means the run named no start scene.
  if (run.startScene < 0) return;
  PlayerData& party = g_Session.party;
  CNewGameScene newGame;
  newGame.party = &party;
  newGame.itemDb = &g_ItemDb;
  newGame.dungeon = &g_Dungeon;
  // The local scene object exists only to run LoadNewPlayer against the global party, item
  // database and dungeon, and it is destroyed when the function returns.
  newGame.LoadNewPlayer();
  // As a new game leaves the party, with the formation the town would have built.
  std::sort(party.accessories.begin(), party.accessories.end(), AccessoryEntryGreater);
  std::fill(std::begin(party.skillKeys), std::end(party.skillKeys), false);
  party.skillKeys[0] = true;
  party.formation = {0, 1, 2};
  for (int i = 0; i < 3; ++i) party.memberFlags[i] = 1;
  // Keeps the floor in range: 0 becomes 1, and anything above kDungeonFloors becomes
  // kDungeonFloors.
  g_Dungeon.requestedFloor = std::clamp(run.startFloor, 1, kDungeonFloors);
  // This replaces the logo that InitGame requested, so the first UpdateScene initialises this
  // scene instead.
  g_Scene = run.startScene;
}
