// The autoplayer walking a floor. It heals a member who is low, goes back to the town
// (the feather when the stairs are far, else the nearest stairs' "脱出する") when someone
// has fallen, the party is worn out or levels are waiting at the inn; otherwise it walks
// to the nearest thing left to do: a box or door it can open, a guard it reckons it can
// beat. With nothing left it goes down the stairs, or, when a guard is still too strong,
// walks about for the battles that make it stronger.
#include <algorithm>
#include <cstdio>

#include "data/item_db.h"
#include "data/monster_table.h"
#include "dungeon/dungeon.h"
#include "dungeon/dungeon_scene.h"
#include "game/global_objects.h"
#include "tests/autoplayer_state.h"

namespace qmtest {

namespace {

constexpr int kFeather = 4;

// Where the party stands to act, facing which way (-1: any), and whether it pushes.
struct Target {
  int x = 0, y = 0;
  int facing = -1;
  bool push = false;
  bool spot = false;
};

bool KeyAtHand(int keyId) { return keyId < 0 || Party().keys.count(keyId) > 0; }

template <class Map>
bool Done(const Map& progress, int x, int y) {
  const auto entry = progress.find(CellKey(x, y));
  return entry != progress.end() && entry->second.done;
}

// The cell in front of an object and the facing that looks at it.
Target InFront(int x, int y, int side, bool behind = false) {
  const int dir = behind ? (side + 2) % 4 : side;
  return Target{x + kStepX[dir], y + kStepY[dir], (dir + 2) % 4, true, false};
}

const MonsterRecord* SpotMonster(const BattleSpotRecord& spot) {
  const auto& specials = g_MonsterTable.specialMonsters;
  return spot.monsterIndex >= 0 && static_cast<size_t>(spot.monsterIndex) < specials.size()
             ? &specials[static_cast<size_t>(spot.monsterIndex)]
             : nullptr;
}

bool PartyFresh() {
  if (Party().formation.size() < 3) return false;
  for (int m : Party().formation)
    if (HpShare(Party().members[m]) < 0.85f) return false;
  return true;
}

// A guard is taken on when the reckoning says everyone stands at the end; after a defeat
// by it, only once the party has risen two levels since.
bool ReadyFor(AutoplayerState& s, const BattleSpotRecord& spot) {
  const MonsterRecord* monster = SpotMonster(spot);
  if (!monster) return false;
  const int floor = g_Dungeon.requestedFloor;
  if (s.lostFights[floor] > 0 && Party().members[0].level < s.lostAtLevel[floor] + 2) return false;
  const int keysPerTurn = s.options.typingPace > 0.0f
                              ? static_cast<int>(static_cast<float>(kKeysPerTurn) * s.options.typingPace / 4.5f)
                              : kKeysPerTurn;
  const FightEstimate e = EstimateFight(*monster, keysPerTurn);
  // With the battle lines, each new reckoning of a guard: the party's levels or the guard changed.
  const int reckoning = Party().members[0].level * 1000 + Party().members[2].level * 10 + floor;
  if (s.options.battleLines && reckoning != s.lastReckoning) {
    s.lastReckoning = reckoning;
    char line[200];
    std::snprintf(line, sizeof line, "F%d guard of %d HP reckoned: %.0f an attack, %d attacks, %.0f/%.0f a turn on places 0/1: %s",
                  floor, monster->hp, e.partyDamagePerTurn, e.turns, e.damageTaken[0], e.damageTaken[1],
                  e.survives ? "ready" : "not yet");
    Report(s, line);
  }
  return e.survives;
}

// The things left to do on the floor that can be done now; `waiting` tells whether a guard
// is left that the party is not ready for.
std::vector<Target> Errands(AutoplayerState& s, bool* waiting) {
  const CMapData& map = g_Dungeon.mapData;
  const int slot = ProgressIndex(g_Dungeon.requestedFloor);
  std::vector<Target> out;
  *waiting = false;
  for (const auto& [key, box] : map.treasureBoxes)
    if (!Done(g_Session.progress.treasureProgress[slot], box.x, box.y) && KeyAtHand(box.keyId)) out.push_back(InFront(box.x, box.y, box.side));
  for (const auto& [key, door] : map.doors) {
    if (Done(g_Session.progress.doorProgress[slot], door.x, door.y)) continue;
    if (door.type == MAPOBJ_DOOR3) {
      out.push_back(InFront(door.x, door.y, door.side));
      out.push_back(InFront(door.x, door.y, door.side, true));
    } else if (KeyAtHand(door.keyId)) {
      out.push_back(InFront(door.x, door.y, door.side));
    }
  }
  for (const auto& [key, spot] : map.battleSpots) {
    if (!UnwonSpot(spot.x, spot.y)) continue;
    if (ReadyFor(s, spot) && PartyFresh()) out.push_back(Target{spot.x, spot.y, -1, false, true});
    else *waiting = true;
  }
  return out;
}

// The nearest stairs, down or up, as a place to push from.
bool NearestStairs(const Reach& reach, bool downOnly, Target* out) {
  int best = -1;
  for (const auto& [key, stairs] : g_Dungeon.mapData.stairs) {
    if (downOnly && stairs.type != MAPOBJ_STAIRS_DOWN) continue;
    const Target t = InFront(stairs.x, stairs.y, stairs.side);
    if (!InGrid(t.x, t.y) || !reach.Reaches(t.x, t.y)) continue;
    if (best < 0 || reach.Steps(t.x, t.y) < best) {
      best = reach.Steps(t.x, t.y);
      *out = t;
    }
  }
  return best >= 0;
}

int Turn(int from, int to) { return (to - from + 4) % 4 == 3 ? 'O' : 'U'; }

Action WalkTo(const Reach& reach, const Target& t) {
  const CDungeonScene& d = g_DungeonScene;
  if (d.cellX == t.x && d.cellY == t.y) {
    if (t.facing >= 0 && d.facing != t.facing) return Press(Turn(d.facing, t.facing), Pace::kWalk);
    return t.push ? Press('I', Pace::kMenu) : kNoKey;
  }
  const int dir = reach.firstDirection[t.x * kGridSize + t.y];
  if (dir < 0) return kNoKey;
  return Press(d.facing != dir ? Turn(d.facing, dir) : 'I', Pace::kWalk);
}

// A member below 40% of full HP gets the smallest heal that owned items offer.
bool ChooseHeal(AutoplayerState& s) {
  const PlayerData& p = Party();
  int member = -1;
  for (int m : p.formation)
    if (HpShare(p.members[m]) < 0.4f && (member < 0 || HpShare(p.members[m]) < HpShare(p.members[member]))) member = m;
  if (member < 0) return false;
  const ItemRecord* pick = nullptr;
  for (const InventoryEntry& e : p.items) {
    const ItemRecord* item = e.As<ItemRecord>();
    if (item->category == 0 && (!pick || item->recoveryRate < pick->recoveryRate)) pick = item;
  }
  if (!pick) return false;
  s.healMember = member;
  s.healItem = pick->id;
  return true;
}

bool HasHeal() {
  for (const InventoryEntry& e : Party().items)
    if (e.As<ItemRecord>()->category == 0) return true;
  return false;
}

// Back to the town: someone has fallen, the party is worn out, or the inn owes levels.
bool TimeForTown() {
  const PlayerData& p = Party();
  if (p.formation.size() < 3) return true;
  int hp = 0, maxHp = 0, allDue = 0, manyDue = 0;
  for (int m : p.formation) {
    hp += p.members[m].hp;
    maxHp += p.members[m].maxHp;
    const int due = LevelsDue(p.members[m]);
    allDue += due >= 1;
    manyDue += due >= 2;
  }
  if (hp * 2 < maxHp && !HasHeal()) return true;
  if (hp * 10 < maxHp * 3) return true;
  return allDue == 3 || manyDue > 0;
}

// A reachable open cell a few steps away that is no battle spot, to walk to for battles.
int WanderCell(AutoplayerState& s, const Reach& reach) {
  std::vector<int> cells;
  for (int c = 0; c < kGridCells; ++c)
    if (reach.steps[c] >= 4 && reach.steps[c] <= 12 && !UnwonSpot(c / kGridSize, c % kGridSize)) cells.push_back(c);
  if (cells.empty()) return -1;
  return cells[static_cast<size_t>(Draw(s, 0, static_cast<int>(cells.size()) - 1))];
}

}  // namespace

Action DecideDungeon(AutoplayerState& s) {
  const CDungeonScene& d = g_DungeonScene;
  if (g_Dungeon.loadedFloor != g_Dungeon.requestedFloor) return kNoKey;
  if (d.page != PAGE_NONE) return DecideDungeonPage(s);
  if (d.motion != MOTION_IDLE || d.queueActive || d.encounterPending || d.spotBattlePending) return kNoKey;
  const int floor = g_Dungeon.requestedFloor;
  s.floorVisited[floor] = true;
  if (ChooseHeal(s)) {
    s.menuGoal = MenuGoal::kHeal;
    return Press(VK_ESCAPE);
  }
  Reach reach;
  FindReach(&reach, false);
  Target stairs;
  if (!s.escaping && TimeForTown()) s.escaping = true;
  if (s.escaping) {
    const bool near = NearestStairs(reach, false, &stairs);
    if (Party().HasItem(kFeather) && (!near || reach.Steps(stairs.x, stairs.y) > 12)) {
      s.menuGoal = MenuGoal::kEscape;
      return Press(VK_ESCAPE);
    }
    if (near) return WalkTo(reach, stairs);
  }
  bool waiting = false;
  const std::vector<Target> errands = Errands(s, &waiting);
  Reach spots;
  FindReach(&spots, true);
  const Target* next = nullptr;
  int nextSteps = 0;
  for (const Target& t : errands) {
    const Reach& r = t.spot ? spots : reach;
    if (!InGrid(t.x, t.y) || !r.Reaches(t.x, t.y)) continue;
    if (!next || r.Steps(t.x, t.y) < nextSteps) {
      next = &t;
      nextSteps = r.Steps(t.x, t.y);
    }
  }
  if (next) {
    s.wanderTarget = -1;
    return WalkTo(next->spot ? spots : reach, *next);
  }
  if (!waiting) {
    s.floorCleared[floor] = true;
    // Down to the next floor, by way of the town when the inn owes levels or the shop has
    // something new to buy; the last floor ends with its battle.
    if (floor < 4 && NearestStairs(reach, true, &stairs)) {
      s.descending = true;
      return WalkTo(reach, stairs);
    }
    if (!Party().formation.empty() && floor == 4) s.escaping = true;
    return kNoKey;
  }
  // A guard waits that the party cannot beat yet: battles on the way make it stronger, and
  // a party not fresh enough for it rests in the town first.
  if (!PartyFresh()) {
    s.escaping = true;
    return kNoKey;
  }
  if (s.wanderTarget < 0 || (d.cellX * kGridSize + d.cellY) == s.wanderTarget || reach.steps[s.wanderTarget] < 0)
    s.wanderTarget = WanderCell(s, reach);
  if (s.wanderTarget < 0) return kNoKey;
  return WalkTo(reach, Target{s.wanderTarget / kGridSize, s.wanderTarget % kGridSize, -1, false, false});
}

}  // namespace qmtest
