// A floor as its two sources describe it: the grid of map%d.txt and the objects of
// map_object%d.txt, for the floor rules.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tools/qmdata/source_tree.h"

namespace qmdata::floors {

constexpr int kSize = 25;

struct Object {
  int lineNo = 0;
  int x = 0, y = 0, type = 0;
  std::vector<long> fields;  // every field of the line
  long Field(size_t i) const { return i < fields.size() ? fields[i] : 0; }
  int side() const { return static_cast<int>(Field(3)); }
  // The last reward pair (selector, id), when the line ends with one.
  std::optional<std::pair<long, long>> Reward() const;
};

struct Floor {
  int number = 0;
  std::string mapPath, objectPath;
  std::vector<std::string> rows;  // as the file gives them
  std::vector<int> rowLines;      // their line numbers in the source
  std::vector<Object> objects;    // types 2 to 9, in file order

  bool Inside(int x, int y) const { return x >= 0 && x < kSize && y >= 0 && y < kSize; }
  // The cell's value (the character minus '0'); walls outside the grid.
  int Cell(int x, int y) const;
  const Object* At(int x, int y) const;  // the first object (types 3 to 9) on the cell
  const Object* Start() const;
  std::vector<const Object*> OfType(int type) const;
};

// Direction offsets 0 (y-1), 1 (x-1), 2 (y+1), 3 (x+1).
inline constexpr int kDx[4] = {0, -1, 0, 1};
inline constexpr int kDy[4] = {-1, 0, 1, 0};

// Floor `n` of the tree, when both of its files are there.
std::optional<Floor> ReadFloor(const SourceTree& tree, int n);

// What a party walking the floor from a cell reaches: the cells stood on, the objects
// opened or won (by line number) and the items gained, with the keys it brings along.
struct Walk {
  std::set<std::pair<int, int>> cells;
  std::set<int> used;         // line numbers of boxes opened, doors opened, spots won
  std::set<long> items;       // items gained from boxes and spots (keys among them)
  std::set<long> accessories;
};
Walk WalkFloor(const Floor& floor, int x, int y, const std::set<long>& keysHeld);

}  // namespace qmdata::floors
