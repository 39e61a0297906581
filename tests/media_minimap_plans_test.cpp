// The minimap's floor plans against the floors' grids: every cell's square shows a wall
// exactly where the grid has one.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tools/qmmedia/minimap_plan.h"

namespace fs = std::filesystem;

namespace {

// Builds the pixel value from its bytes, lowest first, and lets SDL_GetRGB decode it in the
// surface's own format. The result is packed as 0xRRGGBB.
unsigned Pixel(SDL_Surface* s, int x, int y) {
  Uint8 r, g, b;
  const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
  Uint32 value = 0;
  for (int i = 0; i < s->format->BytesPerPixel; ++i) value |= static_cast<Uint32>(p[i]) << (8 * i);
  SDL_GetRGB(value, s->format, &r, &g, &b);
  return (r << 16) | (g << 8) | b;
}

// Drops the "#" and reads the rest as hex, so "#ff0000" becomes 0xff0000.
unsigned Rgb(const std::string& hex) { return static_cast<unsigned>(std::stoul(hex.substr(1), nullptr, 16)); }

TEST(MediaMinimapPlans, EachPlanShowsItsFloorsWalls) {
  const fs::path content = fs::path(QM_SOURCE_DIR) / "content";
  const qmmedia::PlanRecipe recipe = qmmedia::ReadPlanRecipe(content / "media/minimap/plan.txt");
  // Floors 0 to 4, each checked on its 25 by 25 grid.
  for (int n = 0; n <= 4; ++n) {
    const std::vector<std::string> rows = qmmedia::ReadGridRows(content / ("data/Map/map" + std::to_string(n) + ".txt"));
    const fs::path picture = fs::path(QM_BIN_DIR) / ("Material/Graphic/MiniMap/minimap" + std::to_string(n) + ".bmp");
    SDL_Surface* s = IMG_Load(picture.c_str());
    ASSERT_NE(s, nullptr) << picture;
    EXPECT_EQ(s->w, 363);
    EXPECT_EQ(s->h, 363);
    int mismatches = 0;
    for (int y = 0; y < 25; ++y)
      for (int x = 0; x < 25; ++x) {
        // The centre of cell (x, y): the origin, plus whole cells, plus half a cell, away from the
        // cell's edges.
        const int cx = recipe.origin + recipe.cell * x + recipe.cell / 2, cy = recipe.origin + recipe.cell * y + recipe.cell / 2;
        const bool wall = qmmedia::PlanWall(rows[y][x]);
        // PlanWall decides the expected colour from the grid's character, so every cell must show
        // exactly the wall or floor colour of the recipe.
        const unsigned want = Rgb(recipe.colours.at(wall ? "wall" : "floor"));
        if (Pixel(s, cx, cy) != want) ++mismatches;
      }
    EXPECT_EQ(mismatches, 0) << "floor " << n;
    // Outside the 25 cells lies the margin.
    EXPECT_EQ(Pixel(s, 2, 2), Rgb(recipe.colours.at("margin")));
    // Near the top-left and bottom-right corners of the 363-pixel picture, outside the grid.
    EXPECT_EQ(Pixel(s, 340, 340), Rgb(recipe.colours.at("margin")));
    SDL_FreeSurface(s);
  }
}

}  // namespace
