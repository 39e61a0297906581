// The minimap's floor plans: each drawn from the floor's grid source (content/data/Map),
// one square of the plan per cell.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace qmmedia {

// The plan recipe (content/media/minimap/plan.txt): `key value` lines. `origin` and `cell`
// place cell (x, y) at the square (origin + cell x, origin + cell y) of side `cell`;
// `floor`, `wall`, `rim` and `margin` are colours.
struct PlanRecipe {
  int origin = 44;
  int cell = 11;
  std::map<std::string, std::string> colours;
};
PlanRecipe ReadPlanRecipe(const std::filesystem::path& file);  // throws Failure

// The 25 rows of a grid source, comment lines left out; throws Failure when the file does
// not hold 25 rows of 25 digits.
std::vector<std::string> ReadGridRows(const std::filesystem::path& file);

// Whether a cell of that character is drawn as a wall (every other cell is part of the
// walkable plan: open cells and the cells of stairs, boxes and doors).
inline bool PlanWall(char cell) { return cell == '1'; }

}  // namespace qmmedia
