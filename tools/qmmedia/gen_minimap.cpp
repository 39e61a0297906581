// Generator "minimap": a floor plan of the minimap, from the grid source named by the
// row's `map=` argument (below content/data) and the look of the recipe. Walls are dark,
// the rest of the floor is pale with a light rim where it meets a wall, as the minimap's
// white markers are drawn.
#include <fstream>
#include <sstream>

#include "tools/qmmedia/generator.h"
#include "tools/qmmedia/minimap_plan.h"
#include "tools/qmmedia/picture.h"
#include "tools/qmmedia/recipe.h"
#include "tools/qmmedia/style.h"

namespace qmmedia {

// Reads `key value` lines, skipping blank lines and '#' comments. origin and cell go through
// std::stoi, which throws on a non-number. Every other key is kept as a colour string, and floor,
// wall, rim and margin must all be present.
PlanRecipe ReadPlanRecipe(const std::filesystem::path& file) {
  PlanRecipe recipe;
  std::istringstream in(ReadTextFile(file));
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string key, value;
    if (!(words >> key) || key[0] == '#') continue;
    if (!(words >> value)) throw Failure(file.string() + ": " + key + " has no value");
    if (key == "origin" || key == "cell") {
      (key == "origin" ? recipe.origin : recipe.cell) = std::stoi(value);
    } else {
      recipe.colours[key] = value;
    }
  }
  for (const char* key : {"floor", "wall", "rim", "margin"})
    if (!recipe.colours.count(key)) throw Failure(file.string() + ": no colour " + key);
  return recipe;
}

// Each row must be exactly 25 digits once a trailing CR and any text from the first comma on are
// removed. '#' lines are skipped, but a blank line throws.
std::vector<std::string> ReadGridRows(const std::filesystem::path& file) {
  std::istringstream in(ReadTextFile(file));
  std::vector<std::string> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] == '#') continue;
    const std::string row = line.substr(0, line.find(','));
    if (row.size() != 25 || row.find_first_not_of("0123456789") != std::string::npos)
      throw Failure(file.string() + ": a row is 25 digits: " + line);
    rows.push_back(row);
  }
  if (rows.size() != 25) throw Failure(file.string() + ": " + std::to_string(rows.size()) + " rows where 25 belong");
  return rows;
}

namespace {

// Neighbour offsets, in the order up, left, down, right.
constexpr int kDx[4] = {0, -1, 0, 1};
constexpr int kDy[4] = {-1, 0, 1, 0};

void RunMinimap(const Job& job) {
  if (job.width <= 0) throw Failure("a minimap row needs a WxH check");
  const std::string map = job.Arg("map");
  if (map.empty()) throw Failure("a minimap row names its grid with map=");
  LoadPalette(job.contentDir);
  const PlanRecipe recipe = ReadPlanRecipe(job.recipePath);
  // The grid file lives in the data folder beside the content folder.
  const std::vector<std::string> rows = ReadGridRows(job.contentDir.parent_path() / "data" / map);
  // The plan must fit the picture's smaller side. For example, origin 4 with cell 8 needs 4 + 200
  // = 204 pixels.
  if (recipe.origin + 25 * recipe.cell > std::min(job.width, job.height)) throw Failure("the plan does not fit the picture");

  Picture picture(job.width, job.height);
  cairo_t* cr = picture.cr();
  SetColour(cr, ParseColour(recipe.colours.at("margin")));
  cairo_paint(cr);
  const Rgba floor = ParseColour(recipe.colours.at("floor")), wall = ParseColour(recipe.colours.at("wall")),
             rim = ParseColour(recipe.colours.at("rim"));
  // Cells outside the grid count as walls, so floor cells on the grid's edge get a rim on that
  // side.
  auto wallAt = [&](int x, int y) { return x < 0 || y < 0 || x >= 25 || y >= 25 || PlanWall(rows[y][x]); };
  const int c = recipe.cell;
  for (int y = 0; y < 25; ++y) {
    for (int x = 0; x < 25; ++x) {
      const double left = recipe.origin + c * x, top = recipe.origin + c * y;
      SetColour(cr, wallAt(x, y) ? wall : floor);
      cairo_rectangle(cr, left, top, c, c);
      cairo_fill(cr);
      if (wallAt(x, y)) continue;
      // The rim: a one-pixel line along each side that borders a wall.
      SetColour(cr, rim);
      for (int d = 0; d < 4; ++d) {
        if (!wallAt(x + kDx[d], y + kDy[d])) continue;
        // Each rim is the one-pixel column or row inside this cell on the wall's side. With cell 8
        // at left 4, a wall to the right gives the column x=11. Rims stay inside their own cell,
        // so later cells' fills never cover them.
        const double rx = kDx[d] > 0 ? left + c - 1 : left, ry = kDy[d] > 0 ? top + c - 1 : top;
        cairo_rectangle(cr, rx, ry, kDx[d] != 0 ? 1 : c, kDy[d] != 0 ? 1 : c);
        cairo_fill(cr);
      }
    }
  }
  // Cairo errors are sticky, so a single check after all the drawing catches any failure before
  // the file is written.
  if (cairo_status(cr) != CAIRO_STATUS_SUCCESS)
    throw Failure(std::string("cairo: ") + cairo_status_to_string(cairo_status(cr)));
  picture.Write(job.out);
}

QMMEDIA_GENERATOR("minimap", RunMinimap, false);

}  // namespace
}  // namespace qmmedia
