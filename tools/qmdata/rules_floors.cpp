// The rules of the floors: the grid files, the object files, and across them the objects'
// cells, the stairs between the floors, and a walk that proves every floor can be crossed
// and emptied from its start.
#include <algorithm>
#include <map>

#include "tools/qmdata/floor_model.h"
#include "tools/qmdata/rule_sets.h"
#include "tools/qmdata/rules_tables_common.h"

namespace {

using namespace qmdata;
using namespace qmdata::floors;

constexpr int kFloors = 5;  // 0 the tutorial's, 1 to 4 the dungeon's

void CheckGrid(const SourceFile& file, std::vector<Problem>& out) {
  if (file.lines.size() != static_cast<size_t>(kSize))
    out.push_back({file.relPath, 0, std::to_string(file.lines.size()) + " rows where 25 belong"});
  for (const SourceLine& line : file.lines) {
    if (line.text.size() != static_cast<size_t>(kSize) || line.text.find_first_not_of("0123456789") != std::string::npos)
      out.push_back({file.relPath, line.lineNo, "a row is 25 digits"});
  }
}

// The fields each type's line carries: every field written, and at most the one reward
// pair that the game keeps (a box must give one).
void CheckObjectLines(const SourceFile& file, std::vector<Problem>& out) {
  for (const SourceLine& line : file.lines) {
    auto bad = [&](const std::string& why) { out.push_back({file.relPath, line.lineNo, why}); };
    const size_t n = line.fields.size();
    if (n < 4) {
      bad("fewer than 4 fields end the objects for the game");
      continue;
    }
    const long type = tables::Field(line, 2);
    size_t want[2] = {0, 0};
    switch (type) {
      case 2: want[0] = want[1] = 4; break;
      case 3: case 5: case 6: want[0] = want[1] = 6; break;
      case 4: want[0] = 4; want[1] = 6; break;
      case 7: want[0] = want[1] = 7; break;
      case 8: case 9: want[0] = want[1] = 5; break;
      default: bad("type " + line.fields[2] + " is not an object (2 to 9)"); continue;
    }
    if (n != want[0] && n != want[1])
      bad(std::to_string(n) + " fields where a line of type " + line.fields[2] + " has " + std::to_string(want[0]) +
          (want[1] != want[0] ? " or " + std::to_string(want[1]) : ""));
  }
}

struct FloorCheck {
  const Floor& f;
  std::vector<Problem>& out;
  void Bad(const Object* o, const std::string& why) { out.push_back({f.objectPath, o ? o->lineNo : 0, why}); }
  static std::string At(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }
  bool Open(int x, int y) const { return f.Inside(x, y) && f.Cell(x, y) == 0 && !(f.At(x, y) && f.At(x, y)->type == 3); }
};

// The cells the objects stand on, their fronts and the stairs' flights.
void CheckCells(FloorCheck& c) {
  const Floor& f = c.f;
  std::set<std::pair<int, int>> claimed;  // object cells and the cells beyond stairs
  for (const Object& o : f.objects) {
    if (!f.Inside(o.x, o.y)) {
      c.Bad(&o, "the object lies outside the grid at " + c.At(o.x, o.y));
      continue;
    }
    if (o.type >= 3 && !claimed.insert({o.x, o.y}).second) c.Bad(&o, "a second object on " + c.At(o.x, o.y));
    const int v = f.Cell(o.x, o.y);
    const int want = o.type <= 4 ? 0 : o.type;
    if (v != want)
      c.Bad(&o, "the cell " + c.At(o.x, o.y) + " holds " + std::to_string(v) + " where " + std::to_string(want) + " belongs");
    if (o.type == 3 && !c.Open(static_cast<int>(o.Field(4)), static_cast<int>(o.Field(5))))
      c.Bad(&o, "the warp's target " + c.At(static_cast<int>(o.Field(4)), static_cast<int>(o.Field(5))) + " is not an open cell");
    if (o.type < 5) continue;
    const int s = o.side();
    if (s < 0 || s > 3) {
      c.Bad(&o, "side " + std::to_string(s) + " is not a direction 0 to 3");
      continue;
    }
    if (!c.Open(o.x + kDx[s], o.y + kDy[s]))
      c.Bad(&o, "the front " + c.At(o.x + kDx[s], o.y + kDy[s]) + " is not an open cell");
    if (o.type == 5 || o.type == 6) {
      const int fx = o.x - kDx[s], fy = o.y - kDy[s];
      if (f.Cell(fx, fy) != o.type) c.Bad(&o, "the flight beyond the stairs " + c.At(fx, fy) + " must hold " + std::to_string(o.type));
      claimed.insert({fx, fy});
      for (int side : {(s + 1) % 4, (s + 3) % 4})
        for (auto [x, y] : {std::pair{o.x, o.y}, std::pair{fx, fy}})
          if (f.Cell(x + kDx[side], y + kDy[side]) != 1) c.Bad(&o, "the stairs need walls beside " + c.At(x, y));
    }
  }
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      if (f.Cell(x, y) > 1 && !claimed.count({x, y}))
        c.out.push_back({f.mapPath, y < static_cast<int>(f.rowLines.size()) ? f.rowLines[y] : 0, "cell " + c.At(x, y) + " holds " + std::to_string(f.Cell(x, y)) + " but no object"});
}

// What each floor holds: a start everywhere; no stairs or spots on the tutorial's floor;
// stairs up on 1 to 4 and down on 1 to 3; floor 4's one spot is the last battle.
void CheckContents(FloorCheck& c) {
  const Floor& f = c.f;
  const size_t starts = f.OfType(2).size(), up = f.OfType(5).size(), down = f.OfType(6).size(), spots = f.OfType(4).size();
  if (starts != 1) c.Bad(nullptr, std::to_string(starts) + " start lines where one belongs");
  if (f.number == 0 && up + down + spots > 0) c.Bad(nullptr, "the tutorial's floor has no stairs and no battle spots");
  if (f.number >= 1 && up != 1) c.Bad(nullptr, "a dungeon floor has one up staircase");
  if (f.number >= 1 && f.number <= 3 && down != 1) c.Bad(nullptr, "floors 1 to 3 have one down staircase");
  if (f.number == 4 && down != 0) c.Bad(nullptr, "floor 4 has no down stairs: the town offers four areas");
  if (f.number == 4 && spots != 1) c.Bad(nullptr, "floor 4 has exactly one battle spot: the last battle");
  if (const Object* s = f.Start(); s && f.Inside(s->x, s->y) && !c.Open(s->x, s->y)) c.Bad(s, "the start is not an open cell");
  if (const Object* s = f.Start(); s && (s->side() < 0 || s->side() > 3)) c.Bad(s, "the start's facing is not 0 to 3");
  else if (s && !c.Open(s->x + kDx[s->side()], s->y + kDy[s->side()]))
    c.Bad(s, "the start faces a wall: a party entering the floor sees nothing of its way on");
}

std::pair<int, int> Front(const Object& o) { return {o.x + kDx[o.side() & 3], o.y + kDy[o.side() & 3]}; }

// Everything on the floor is reached from the start, with the keys of the floors above.
void CheckWalk(FloorCheck& c, const std::set<long>& keysHeld, std::set<long>& gained, std::set<long>& accessories) {
  const Floor& f = c.f;
  const Object* start = f.Start();
  if (!start) return;
  const Walk walk = WalkFloor(f, start->x, start->y, keysHeld);
  for (const Object& o : f.objects) {
    if (o.type == 2 || o.type == 3) continue;
    const bool reached = o.type == 5 || o.type == 6 ? walk.cells.count(Front(o)) > 0 : walk.used.count(o.lineNo) > 0;
    if (!reached)
      c.Bad(&o, o.type == 4 ? "the battle spot cannot be reached from the start"
                            : "the object cannot be reached and used from the start (a key behind its own door?)");
  }
  // A party that comes in by the stairs finds its way to the start.
  for (const Object* stairs : f.OfType(5)) {
    if (f.number == 1) continue;  // floor 1's stairs up lead out of the dungeon
    const auto [x, y] = Front(*stairs);
    if (!WalkFloor(f, x, y, keysHeld).cells.count({start->x, start->y}))
      c.Bad(stairs, "from the foot of the stairs up there is no way to the start");
  }
  for (const Object* stairs : f.OfType(6)) {
    const auto [x, y] = Front(*stairs);
    if (!WalkFloor(f, x, y, keysHeld).cells.count({start->x, start->y}))
      c.Bad(stairs, "from the foot of the stairs down there is no way to the start");
  }
  gained.insert(walk.items.begin(), walk.items.end());
  accessories.insert(walk.accessories.begin(), walk.accessories.end());
}

// Stairs down on floor n lead to the foot of the stairs up on n + 1, and back, so that the
// party arrives facing away from the stairs it came by.
void CheckStairsLinks(const std::map<int, Floor>& floors, std::vector<Problem>& out) {
  for (int n = 1; n < 4; ++n) {
    const auto a = floors.find(n), b = floors.find(n + 1);
    if (a == floors.end() || b == floors.end()) continue;
    const auto downs = a->second.OfType(6), ups = b->second.OfType(5);
    if (downs.size() != 1 || ups.size() != 1) continue;
    const Object &down = *downs[0], &up = *ups[0];
    auto target = [](const Object& o) { return std::pair<int, int>(static_cast<int>(o.Field(4)), static_cast<int>(o.Field(5))); };
    if (target(down) != Front(up))
      out.push_back({a->second.objectPath, down.lineNo, "the stairs down lead to the cell before the stairs up of floor " + std::to_string(n + 1)});
    if (target(up) != Front(down))
      out.push_back({b->second.objectPath, up.lineNo, "the stairs up lead to the cell before the stairs down of floor " + std::to_string(n)});
    if ((up.side() + 2) % 4 != down.side())
      out.push_back({b->second.objectPath, up.lineNo, "the stairs up face the opposite way to the stairs down of floor " + std::to_string(n)});
    // The party keeps its facing on the stairs: at the foot it looks away from them, and
    // the way on lies ahead.
    auto ahead = [](const Floor& f, const Object& stairs) {
      const auto [x, y] = Front(stairs);
      const int ax = x + kDx[stairs.side() & 3], ay = y + kDy[stairs.side() & 3];
      return f.Inside(ax, ay) && f.Cell(ax, ay) == 0;
    };
    if (!ahead(b->second, up))
      out.push_back({b->second.objectPath, up.lineNo, "a party coming down from floor " + std::to_string(n) + " faces a wall at the foot of these stairs"});
    if (!ahead(a->second, down))
      out.push_back({a->second.objectPath, down.lineNo, "a party coming up from floor " + std::to_string(n + 1) + " faces a wall at the foot of these stairs"});
  }
}

// The skill keys S, D and F wait in boxes and at battle spots of the dungeon.
void CheckSkillKeys(const SourceTree& tree, const std::set<long>& gained, std::vector<Problem>& out) {
  const auto items = tree.find("Battle/Item.csv");
  if (items == tree.end()) return;
  for (long slot = 1; slot <= 3; ++slot) {
    bool found = false;
    for (const SourceLine& line : items->second.lines)
      found = found || (tables::Field(line, 1) == 3 && tables::Field(line, 5) == slot && gained.count(tables::Field(line, 0)));
    if (!found) out.push_back({"MapObject", 0, "no box or battle spot gives the skill key of slot " + std::to_string(slot)});
  }
}

void CheckFloors(const SourceTree& tree, std::vector<Problem>& out) {
  std::map<int, Floor> floors;
  bool any = false;
  for (int n = 0; n < kFloors; ++n) {
    const bool map = tree.count("Map/map" + std::to_string(n) + ".txt") > 0;
    const bool objects = tree.count("MapObject/map_object" + std::to_string(n) + ".txt") > 0;
    any = any || map || objects;
    if (map != objects) out.push_back({map ? "Map/map" + std::to_string(n) + ".txt" : "MapObject/map_object" + std::to_string(n) + ".txt", 0, "a floor needs both its grid and its objects"});
    if (auto f = ReadFloor(tree, n)) floors.emplace(n, std::move(*f));
  }
  if (!any) return;  // a partial source without the floors
  for (int n = 0; n < kFloors; ++n)
    if (!floors.count(n)) out.push_back({"Map", 0, "floor " + std::to_string(n) + " is missing"});
  std::set<long> keys, gained, accessories;
  for (auto& [n, f] : floors) {
    FloorCheck check{f, out};
    CheckCells(check);
    CheckContents(check);
    std::set<long> none, tutorialGained, tutorialAccessories;
    // The tutorial's party carries nothing from the dungeon and back.
    if (n == 0)
      CheckWalk(check, none, tutorialGained, tutorialAccessories);
    else
      CheckWalk(check, keys, gained, accessories);
    if (n > 0) keys.insert(gained.begin(), gained.end());
  }
  CheckStairsLinks(floors, out);
  CheckSkillKeys(tree, gained, out);
}

}  // namespace

void qmdata::AddFloorRules(RuleBook& book) {
  book.files.push_back({"Map/map*.txt", "25 rows of 25 digits", CheckGrid});
  book.files.push_back({"MapObject/map_object*.txt", "no blank lines", NoBlankLines()});
  book.files.push_back({"MapObject/map_object*.txt", "integer fields", IntegerColumns({0, 1, 2, 3, 4, 5, 6})});
  book.files.push_back({"MapObject/map_object*.txt", "every field of its type, one reward at most", CheckObjectLines});
  book.trees.push_back({"floors: objects on their cells, stairs linked, every floor crossed and emptied from its start",
                         CheckFloors});
}
