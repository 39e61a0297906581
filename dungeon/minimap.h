// The minimap: the floor's plan in the top-right corner, a marker for every object the
// party has stood next to, and the party's arrow gliding with the camera.
#pragma once

#include "core/game_config.h"

struct CMapData;

class CMinimap {
 public:
  struct Size {
    int width = 1;
    int height = 1;
  };

  void Init(CMapData* map, GameConfig configuration);
  // Creates the ten sprites of `wantedFloor` and reads their sizes.
  void LoadFloor();
  // Replaces the sprites with those of `wantedFloor`.
  void Reload();
  void Render(float cameraX, float cameraZ, int facing, int dashHeld);
  void Release();

  int playerSprite[4] = {0, 0, 0, 0};
  int objectSprite = 0;
  int upStairsSprite = 0, downStairsSprite = 0;
  int mapSprite = 0;
  int doorClosedSprite = 0, doorOpenSprite = 0;
  Size mapSize, playerSize, objectSize, upStairsSize, downStairsSize, doorClosedSize, doorOpenSize;
  CMapData* mapData = nullptr;
  GameConfig config;
  int wantedFloor = 0;
  int loadedFloor = -1;

 private:
  // The top-left corner of the floor's plan.
  float OriginX() const;
  float OriginY() const;
  // A marker drawn 8 x 8 layout pixels at cell (x, y) (fractions lie between cells),
  // tinted two-thirds opaque in the given colour.
  void DrawMarker(int sprite, Size size, float x, float y, int r, int g, int b) const;
};
