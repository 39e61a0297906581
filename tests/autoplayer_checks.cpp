// What the autoplayer checks in every frame: the roads between the scenes, and the party,
// the dungeon and the battle within the bounds the game's rules keep them in.
#include <map>
#include <string>

#include "battle/battle.h"
#include "core/scene_id.h"
#include "dungeon/dungeon.h"
#include "dungeon/dungeon_scene.h"
#include "game/global_objects.h"
#include "tests/autoplayer_state.h"

namespace qmtest {

namespace {

void Check(AutoplayerState& s, bool holds, const std::string& what) {
  if (!holds) Fail(s, "a state no rule allows: " + what);
}

// Checks the party against its fixed bounds: gold from 0 to 99999 and a formation of at most three
// distinct places from 0 to 2. `walking` adds the rule that every member, whether in the formation
// or not, has at least 1 HP.
void CheckParty(AutoplayerState& s, bool walking) {
  const PlayerData& p = Party();
  Check(s, p.gold >= 0 && p.gold <= 99999, "gold " + std::to_string(p.gold));
  Check(s, p.formation.size() <= 3, "a formation of " + std::to_string(p.formation.size()));
  bool placed[3] = {false, false, false};
  for (int m : p.formation) {
    Check(s, m >= 0 && m <= 2 && !placed[m], "formation entry " + std::to_string(m));
    // Only in-range entries are marked, so a bad entry such as 5 is reported without indexing past
    // `placed`; a repeat such as {0, 0} fails on its second 0.
    if (m >= 0 && m <= 2) placed[m] = true;
  }
  std::map<int, int> worn;
  for (int i = 0; i < 3; ++i) {
    const CharacterRecord& m = p.members[i];
    const std::string who = "member " + std::to_string(i);
    Check(s, m.level >= 1, who + " at level " + std::to_string(m.level));
    Check(s, m.hp <= m.maxHp, who + " with HP " + std::to_string(m.hp) + " of " + std::to_string(m.maxHp));
    if (walking) Check(s, m.hp >= 1, who + " walks on with HP " + std::to_string(m.hp));
    // Counts wearers per accessory id across all three members, not only those in the formation.
    if (m.accessory) worn[m.accessory->id] += 1;
  }
  // Every worn accessory is marked on as many owned entries as members wear it.
  std::map<int, int> marked;
  for (const AccessoryEntry& e : p.accessories) {
    Check(s, e.record != nullptr, "an owned accessory without a record");
    if (e.record && e.equipped) marked[e.record->id] += 1;
  }
  // The maps must match exactly: two members wearing id 7 need exactly two equipped entries with
  // id 7, and an extra equipped entry fails too.
  Check(s, worn == marked, "accessory marks that differ from what the members wear");
  for (const auto* list : {&p.weapons, &p.gloves, &p.staves, &p.armors, &p.items})
    for (const InventoryEntry& e : *list) Check(s, e.record != nullptr, "an owned entry without a record");
  Check(s, p.deepestFloor >= 1 && p.deepestFloor <= 4, "deepest floor " + std::to_string(p.deepestFloor));
  // The deepest floor may never go down; `s.deepest` carries the last value seen into the next
  // frame's check.
  Check(s, p.deepestFloor >= s.deepest, "the deepest floor fell to " + std::to_string(p.deepestFloor));
  s.deepest = p.deepestFloor;
}

void CheckDungeon(AutoplayerState& s) {
  const CDungeonScene& d = g_DungeonScene;
  const int floor = g_Dungeon.requestedFloor;
  Check(s, floor >= 1 && floor <= 4, "dungeon floor " + std::to_string(floor));
  Check(s, InGrid(d.cellX, d.cellY), "the party outside the grid");
  // The wall test runs only when the loaded floor is the requested one, the party stands still and
  // its cell is in the grid. The cell index is x * kGridSize + y.
  if (g_Dungeon.loadedFloor == floor && d.motion == MOTION_IDLE && InGrid(d.cellX, d.cellY))
    Check(s, g_Dungeon.mapData.cellType[d.cellX * kGridSize + d.cellY] == 0,
          "the party standing in a wall at " + std::to_string(d.cellX) + "," + std::to_string(d.cellY));
}

void CheckBattle(AutoplayerState& s) {
  const CBattle& b = g_Battle;
  // This range check relies on the battle states running in order from BATTLE_NONE to
  // BATTLE_GAME_OVER.
  Check(s, b.state >= BATTLE_NONE && b.state <= BATTLE_GAME_OVER, "battle state " + std::to_string(b.state));
  if (b.state != BATTLE_NONE) Check(s, b.monster.hp <= b.monster.maxHp, "a monster above its full HP");
  if (g_ActiveScene == SCENE_DUNGEON && (b.state == BATTLE_LAST_INTRO || b.state == BATTLE_FINAL_WIN))
    Check(s, g_Dungeon.requestedFloor == 4, "the last battle off floor 4");
}

}  // namespace

bool SceneChangeAllowed(int from, int to, Mission mission) {
  switch (from) {
    // Any unlisted origin scene falls to the default case and refuses every move. The battle test
    // opens only from the title during the battle-test mission.
    case -1: return true;  // the run was already going when the player took over
    case SCENE_LOGO: return to == SCENE_TITLE;
    case SCENE_TITLE:
      return to == SCENE_NEWGAME || to == SCENE_LOAD || to == SCENE_TUTORIAL ||
             (to == SCENE_BATTLETEST && mission == Mission::kBattleTest);
    case SCENE_NEWGAME:
    case SCENE_LOAD: return to == SCENE_TOWN || to == SCENE_TITLE;
    case SCENE_TOWN: return to == SCENE_DUNGEON || to == SCENE_TITLE;
    case SCENE_DUNGEON: return to == SCENE_TOWN || to == SCENE_TITLE || to == SCENE_ENDING;
    case SCENE_ENDING:
    case SCENE_TUTORIAL:
    case SCENE_BATTLETEST: return to == SCENE_TITLE;
    default: return false;
  }
}

void CheckAllowedState(AutoplayerState& s) {
  CheckBattle(s);
  // The party counts as walking only when no battle runs and no scene change is pending, since
  // g_Scene equals g_ActiveScene.
  const bool idle = g_Battle.state == BATTLE_NONE && g_Scene == g_ActiveScene;
  // Only the town and the dungeon check the party; other scenes get the battle check alone.
  switch (g_ActiveScene) {
    case SCENE_TOWN:
      CheckParty(s, idle);
      break;
    case SCENE_DUNGEON:
      CheckParty(s, idle);
      CheckDungeon(s);
      break;
    default:
      break;
  }
}

}  // namespace qmtest
