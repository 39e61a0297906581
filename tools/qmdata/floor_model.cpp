/*
 * Reads a floor's grid and objects from the source tree and works out what a party can reach from
 * a cell. WalkFloor floods the open cells from the start, follows warps, gains boxes on entry, and
 * opens doors and spots it faces when their conditions hold. It repeats the flood until a pass
 * opens nothing new. Objects are tracked by their source line number in Walk::used, so an object
 * is counted once across passes. The keys gained from boxes and spots feed the checks on later
 * doors.
 */
#include "tools/qmdata/floor_model.h"

#include <cstdlib>

namespace qmdata::floors {

std::optional<std::pair<long, long>> Object::Reward() const {
  // Reward pairs start at field 4 for type 4 and at field 5 for type 7. For other types, first
  // equals the size and the check fails. For example, a type 4 line with 8 fields gives
  // (fields[6], fields[7]); with 7 fields the odd tail gives no reward.
  const size_t first = type == 4 ? 4 : type == 7 ? 5 : fields.size();
  if (fields.size() < first + 2 || (fields.size() - first) % 2 != 0) return std::nullopt;
  return std::make_pair(fields[fields.size() - 2], fields.back());
}

int Floor::Cell(int x, int y) const {
  // Cells outside the grid, and cells past the end of a short or missing row, count as wall 1.
  if (!Inside(x, y) || y >= static_cast<int>(rows.size()) || x >= static_cast<int>(rows[y].size())) return 1;
  return rows[y][x] - '0';
}

const Object* Floor::At(int x, int y) const {
  for (const Object& o : objects)
    if (o.type >= 3 && o.x == x && o.y == y) return &o;
  return nullptr;
}

const Object* Floor::Start() const {
  for (const Object& o : objects)
    if (o.type == 2) return &o;
  return nullptr;
}

std::vector<const Object*> Floor::OfType(int type) const {
  std::vector<const Object*> out;
  for (const Object& o : objects)
    if (o.type == type) out.push_back(&o);
  return out;
}

std::optional<Floor> ReadFloor(const SourceTree& tree, int n) {
  Floor f;
  f.number = n;
  f.mapPath = "Map/map" + std::to_string(n) + ".txt";
  f.objectPath = "MapObject/map_object" + std::to_string(n) + ".txt";
  const auto map = tree.find(f.mapPath), objects = tree.find(f.objectPath);
  if (map == tree.end() || objects == tree.end()) return std::nullopt;
  for (const SourceLine& line : map->second.lines) {
    f.rows.push_back(line.fields.empty() ? "" : line.fields[0]);
    f.rowLines.push_back(line.lineNo);
  }
  for (const SourceLine& line : objects->second.lines) {
    // The first line with fewer than four fields ends the reading; no later line is read.
    if (line.fields.size() < 4) break;
    Object o;
    o.lineNo = line.lineNo;
    // A field that is not a number reads as 0.
    for (const std::string& field : line.fields) o.fields.push_back(std::strtol(field.c_str(), nullptr, 10));
    o.x = static_cast<int>(o.fields[0]);
    o.y = static_cast<int>(o.fields[1]);
    o.type = static_cast<int>(o.fields[2]);
    // Lines of other types are parsed but dropped, so they never reach At, Start or OfType.
    if (o.type >= 2 && o.type <= 9) f.objects.push_back(std::move(o));
  }
  return f;
}

Walk WalkFloor(const Floor& floor, int startX, int startY, const std::set<long>& keysHeld) {
  Walk walk;
  std::set<long> keys = keysHeld;
  // A negative key id means no key is needed.
  auto hasKey = [&](long id) { return id < 0 || keys.count(id) > 0; };
  auto gain = [&](const Object& o) {
    walk.used.insert(o.lineNo);
    if (const auto reward = o.Reward()) {
      // Selector 0 is an item that also counts as a key from then on; selector 1 is an accessory.
      // Any other selector only marks the object used.
      if (reward->first == 0) {
        walk.items.insert(reward->second);
        keys.insert(reward->second);
      } else if (reward->first == 1) {
        walk.accessories.insert(reward->second);
      }
    }
  };
  // Until nothing more opens: walk every open cell (doors once opened), open what can be
  // opened from where the party stands, and follow warps.
  for (bool changed = true; changed;) {
    changed = false;
    // Cells are rebuilt each pass because an object opened late may open a path the earlier pass
    // could not take. used and keys carry over between passes.
    walk.cells.clear();
    std::vector<std::pair<int, int>> todo;
    auto enter = [&](int x, int y) {
      // A warp's target is taken from fields 4 and 5 and is not tested for walls; a target outside
      // the grid drops the step. The warp cell itself is not recorded.
      if (const Object* o = floor.At(x, y); o && o->type == 3) {
        x = static_cast<int>(o->Field(4));
        y = static_cast<int>(o->Field(5));
        if (!floor.Inside(x, y)) return;
      }
      // A box is gained just by entering its cell, even one reached by warp.
      if (const Object* o = floor.At(x, y); o && o->type == 4 && !walk.used.count(o->lineNo)) {
        gain(*o);
        changed = true;
      }
      if (walk.cells.insert({x, y}).second) todo.push_back({x, y});
    };
    enter(startX, startY);
    while (!todo.empty()) {
      const auto [x, y] = todo.back();
      todo.pop_back();
      for (int d = 0; d < 4; ++d) {
        const int nx = x + kDx[d], ny = y + kDy[d];
        if (!floor.Inside(nx, ny)) continue;
        const Object* o = floor.At(nx, ny);
        const bool opened = o && walk.used.count(o->lineNo);
        // Unopened objects of types 7, 8 and 9 block the step. For example, stepping with d = 3
        // (x+1) meets the front when side is 1. Type 9 opens from front or back without a key;
        // types 7 and 8 need the front and the key in field 4.
        if (o && (o->type == 7 || o->type == 8 || o->type == 9) && !opened) {
          // The party faces the object: at its front when the object's side points back at it.
          const bool front = o->side() == (d + 2) % 4, back = o->side() == d;
          const bool opens = o->type == 9 ? front || back : front && hasKey(o->Field(4));
          if (opens) {
            gain(*o);
            changed = true;
          }
          continue;
        }
        // Opened objects of types 8 and 9 can be entered even on a wall cell; an opened type 7 can
        // be entered only where the cell itself is open.
        if (floor.Cell(nx, ny) == 0 || (opened && o->type != 7)) enter(nx, ny);
      }
    }
  }
  return walk;
}

}  // namespace qmdata::floors
