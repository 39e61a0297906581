/*
 * Draws the minimap from CMapData's per-floor progress maps rather than its object maps, so only
 * objects that ScanNeighbours or the open and battle events have recorded get markers. Init stores
 * the map and config. Reload creates the sprites for wantedFloor, releasing the earlier set first.
 * Render draws the plan, then the markers kind by kind, then the party's arrow on top. Positions
 * are in cells, and each cell is 8 scaled pixels.
 */
#include "dungeon/minimap.h"

#include "core/format_text.h"
#include "core/grid_geometry.h"
#include "dungeon/dungeon.h"
#include "platform/easy3d/easy3d.h"

namespace {

void Create(const char* path, int& sprite) { E3DCreateSprite(path, 0, nullptr, &sprite); }

void ReadSize(int sprite, CMinimap::Size& size) { E3DGetSpriteSize(sprite, &size.width, &size.height); }

}  // namespace

void CMinimap::Init(CMapData* map, GameConfig configuration) {
  mapData = map;
  config = configuration;
  // -1 stands for no floor loaded yet.
  loadedFloor = -1;
}

void CMinimap::LoadFloor() {
  char plan[kFormatTextSize];
  FormatText(plan, "Material\\Graphic\\MiniMap\\minimap%d.bmp", wantedFloor);
  Create("Material\\Graphic\\MiniMap\\minimap_player1.png", playerSprite[0]);
  Create("Material\\Graphic\\MiniMap\\minimap_player2.png", playerSprite[1]);
  Create("Material\\Graphic\\MiniMap\\minimap_player3.png", playerSprite[2]);
  Create("Material\\Graphic\\MiniMap\\minimap_player4.png", playerSprite[3]);
  Create("Material\\Graphic\\MiniMap\\minimap_object.png", objectSprite);
  Create("Material\\Graphic\\MiniMap\\minimap_up_stairs.png", upStairsSprite);
  Create("Material\\Graphic\\MiniMap\\minimap_down_stairs.png", downStairsSprite);
  Create("Material\\Graphic\\MiniMap\\minimap_door_close.png", doorClosedSprite);
  Create("Material\\Graphic\\MiniMap\\minimap_door_open.png", doorOpenSprite);
  Create(plan, mapSprite);
  // One size serves all four arrows; it is read from the first.
  ReadSize(playerSprite[0], playerSize);
  ReadSize(mapSprite, mapSize);
  ReadSize(objectSprite, objectSize);
  ReadSize(upStairsSprite, upStairsSize);
  ReadSize(downStairsSprite, downStairsSize);
  ReadSize(doorClosedSprite, doorClosedSize);
  ReadSize(doorOpenSprite, doorOpenSize);
  // Alpha 170 of 255 draws the plan about two-thirds opaque.
  E3DSetSpriteARGB(mapSprite, E3DCOLOR4UC{170, 255, 255, 255});
}

void CMinimap::Reload() {
  // A loadedFloor of 0 or -1 skips the release.
  if (loadedFloor > 0) Release();
  LoadFloor();
  loadedFloor = wantedFloor;
}

// The plan starts 230 scaled pixels from the right edge.
float CMinimap::OriginX() const { return static_cast<float>(config.width) - 230.0f * config.scaleY; }

float CMinimap::OriginY() const {
  // (1 - fullScreen) adds the title bar's height only in a window, as the help bar does for its
  // key button.
  return 10.0f * config.scaleY + static_cast<float>((1 - config.fullScreen) * config.titleBarHeight);
}

void CMinimap::DrawMarker(int sprite, Size size, float x, float y, int r, int g, int b) const {
  const float s = config.scaleY;
  E3DSetSpriteARGB(sprite, E3DCOLOR4UC{170, r, g, b});
  // The scale makes any sprite 20 / 2.5 = 8 scaled pixels across: a 32-pixel sprite gets 0.25 * s.
  E3DRenderSprite(sprite, 20.0f / static_cast<float>(size.width) / 2.5f * s,
                  20.0f / static_cast<float>(size.height) / 2.5f * s,
                  D3DXVECTOR3(OriginX() + 8.0f * s * x + 8.0f * s, OriginY() + 8.0f * s * y + 8.0f * s, 0.0f));
}

void CMinimap::Render(float cameraX, float cameraZ, int facing, int dashHeld) {
  if (!mapData) return;
  const float s = config.scaleY;
  // One eleventh is cut from each edge of the plan. With the scale below, the whole sprite would
  // be 264 s pixels wide, and the visible part is 216 s.
  E3DSetSpriteUV(mapSprite, 1.0f / 11.0f, 10.0f / 11.0f, 1.0f / 11.0f, 10.0f / 11.0f);
  E3DRenderSprite(mapSprite, 660.0f / static_cast<float>(mapSize.width) / 2.5f * s,
                  660.0f / static_cast<float>(mapSize.height) / 2.5f * s, D3DXVECTOR3(OriginX(), OriginY(), 0.0f));

  auto cell = [](int v) { return static_cast<float>(v); };
  const int slot = ProgressIndex(wantedFloor);
  for (const auto& [key, e] : mapData->warpProgress[slot])
    DrawMarker(objectSprite, objectSize, cell(e.x), cell(e.y), 128, 128, 255);
  for (const auto& [key, e] : mapData->spotProgress[slot])
    if (!e.done) DrawMarker(objectSprite, objectSize, cell(e.x), cell(e.y), 255, 77, 77);
  for (const auto& [key, e] : mapData->stairsProgress[slot]) {
    // extra is 0 for stairs up and 1 for stairs down, as ScanNeighbours records it.
    if (e.extra == 0)
      DrawMarker(upStairsSprite, upStairsSize, cell(e.x), cell(e.y), 128, 128, 255);
    else
      DrawMarker(downStairsSprite, downStairsSize, cell(e.x), cell(e.y), 128, 128, 255);
  }
  for (const auto& [key, e] : mapData->treasureProgress[slot])
    DrawMarker(objectSprite, objectSize, cell(e.x), cell(e.y), 255, 182, 42);
  for (const auto& [key, e] : mapData->doorProgress[slot]) {
    if (e.done)
      DrawMarker(doorOpenSprite, doorOpenSize, cell(e.x), cell(e.y), 128, 128, 255);
    else
      DrawMarker(doorClosedSprite, doorClosedSize, cell(e.x), cell(e.y), 128, 128, 255);
  }
  // Between two cells during a step the arrow stands between their markers.
  const int arrow = playerSprite[UsableFacing(facing)];
  // The camera's x runs against the grid's x, hence the sign. A camera between two cells gives a
  // fractional cell, such as 2.5.
  const float x = -cameraX / kCellSize, y = cameraZ / kCellSize;
  // Dashing tints the arrow yellow; otherwise it is green.
  if (dashHeld)
    DrawMarker(arrow, playerSize, x, y, 255, 255, 32);
  else
    DrawMarker(arrow, playerSize, x, y, 32, 255, 32);
}

void CMinimap::Release() {
  // Destroys the same ten sprites that LoadFloor created.
  for (int sprite : playerSprite) E3DDestroySprite(sprite);
  E3DDestroySprite(objectSprite);
  E3DDestroySprite(upStairsSprite);
  E3DDestroySprite(downStairsSprite);
  E3DDestroySprite(doorClosedSprite);
  E3DDestroySprite(doorOpenSprite);
  E3DDestroySprite(mapSprite);
}
