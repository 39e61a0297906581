// Shared by the 3D tests and the 3D benchmark: a kit on a window of the chosen backend,
// the built dungeon models, and the fixture corridor scene.
#pragma once

#include <SDL_image.h>

#include <cmath>
#include <string>

#include "platform/easy3d/easy3d_3d.h"
#include "platform/easy3d/kit_state.h"
#include "platform/harness/harness.h"

namespace qm3dtest {

// Starts the kit on a width x height window; returns the screen id (0 on failure).
inline int StartKit(qm::VideoBackend video, int width, int height) {
  qm::RunOptions run;
  run.video = video;
  run.virtualClock = true;
  return qm::harness::StartKit(run, width, height);
}

inline std::string Dungeon(const char* name) { return std::string(QM_BIN_DIR) + "/Material/Graphic/Dungeon/" + name; }

inline E3DCOLOR4UC Colour(int a, int r, int g, int b) {
  E3DCOLOR4UC c;
  c.a = a;
  c.r = r;
  c.g = g;
  c.b = b;
  return c;
}

// A model with one texture on "mat1" (and "mat2" when given), as the dungeon loads them.
struct Loaded {
  int model = 0, texture = 0, texture2 = 0, material = -1, material2 = -1, motion = 0, lastFrame = 0;
};

inline Loaded LoadModel(const char* file, float scale, const char* texture, int mode, const char* motion = nullptr,
                        const char* texture2 = nullptr) {
  Loaded l;
  E3DSigLoad(Dungeon(file).c_str(), 0, scale, &l.model);
  E3DCreateTexture(Dungeon(texture).c_str(), 0, mode, &l.texture);
  E3DGetMaterialNoByName(l.model, "mat1", &l.material);
  E3DSetTextureToMaterial(l.model, l.material, l.texture);
  if (texture2) {
    E3DCreateTexture(Dungeon(texture2).c_str(), 0, mode, &l.texture2);
    E3DGetMaterialNoByName(l.model, "mat2", &l.material2);
    E3DSetTextureToMaterial(l.model, l.material2, l.texture2);
  }
  if (motion) E3DAddMotion(l.model, Dungeon(motion).c_str(), 1.0f, &l.motion, &l.lastFrame);
  return l;
}

// Places, view-tests and draws, as the dungeon does.
inline void Draw(int screen, int model, float x, float y, float z, float yaw, int translucent, int lit) {
  E3DSetPos(model, D3DXVECTOR3(x, y, z));
  E3DSetDir(model, D3DXVECTOR3(0, yaw, 0));
  int flag = 0;
  E3DChkInView(screen, model, &flag);
  E3DRender(screen, model, translucent, lit, 0, 0);
}

// The fixture corridor: the party stands at the near end looking down a stone corridor
// toward -Z, past a warp circle, a hovering figure, a chest and a door, to the end wall.
struct Corridor {
  Loaded ground, wall, chest, door, circle, base, figure;
  int cameraLight = 0, spotLight = 0;
  int figurePart = -1;
  static constexpr int kCells = 7;

  void Load() {
    ground = LoadModel("ground.sig", 30.0f, "battlegnd_tex1.png", 0);
    wall = LoadModel("wall.sig", 30.0f, "battlegnd_tex1.png", 0);
    chest = LoadModel("TreasureBox.sig", 0.7f, "TreasureBox.png", 0, "TreasureBox.qua");
    door = LoadModel("door2.sig", 3.0f, "door4.png", 0, "door.qua", "lock.png");
    circle = LoadModel("magic_circle2.sig", 30.0f, "magic_circle2.png", 2);
    E3DSetMaterialAlpha(circle.model, circle.material, 0.6f);
    base = LoadModel("magic_circle_base.sig", 24.390244f, "magic_circle_base.png", 2);
    figure = LoadModel("boss.sig", 1.0f, "boss2.png", 0);
    E3DGetPartNoByName(figure.model, "obj1", &figurePart);
    E3DCreateLight(&cameraLight);
    E3DCreateLight(&spotLight);
    E3DSetProjection(1000, 80000, 60);
  }

  // One frame's 3D pass from a camera `cameraZ` down the corridor; `phase` (degrees) bobs
  // the ring and the figure.
  void Render(int screen, float phase, int chestFrame, float cameraZ = 0) {
    const E3DCOLOR4UC spot = Colour(255, 255, 215, 215);
    E3DSetCameraPos(D3DXVECTOR3(0, 1000, cameraZ));
    E3DSetCameraDeg(0, 0);
    E3DSetPointLight(cameraLight, D3DXVECTOR3(0, 1000, cameraZ), 5000.0f, Colour(255, 255, 255, 255));
    for (int c = 0; c < kCells; ++c) {
      const float z = -3000.0f * c;
      if (c < kCells - 1) {
        Draw(screen, ground.model, 0, 0, z, 0, 0, 1);
        Draw(screen, ground.model, 0, 3000, z, 0, 0, 1);
        Draw(screen, wall.model, 1500, 1500, z, 90, 0, 1);
        Draw(screen, wall.model, -1500, 1500, z, 90, 0, 1);
      } else {
        Draw(screen, wall.model, 0, 1500, z + 1500, 0, 0, 1);  // the end wall
      }
    }
    // chest in cell 4, door in cell 5 (both seen from their front)
    E3DSetMotionFrameNo(chest.model, chest.motion, chestFrame);
    Draw(screen, chest.model, 0, 0, -12000, 0, 0, 1);
    E3DSetMotionFrameNo(door.model, door.motion, 0);
    Draw(screen, door.model, 0, 0, -15000, 0, 0, 1);
    // effects, far first: the figure over cell 2, the warp in cell 1
    E3DSetPointLight(spotLight, D3DXVECTOR3(0, -1000, 0), 0.0f, spot);
    const float q = 350.0f * std::sin(phase * 3.14159265f / 180) + 1000;
    E3DSetPointLight(spotLight, D3DXVECTOR3(0, q, -6000), 3000.0f, spot);
    E3DSetUV(figure.model, figurePart, -1, D3DXVECTOR2(0.01f, 0.005f), 1);
    E3DSetMaterialSpecular(figure.model, figure.material, 2, spot);
    E3DSetMaterialAlpha(figure.model, figure.material, 0.6f);
    E3DSetMaterialEmissive(figure.model, figure.material, 2, spot);
    Draw(screen, figure.model, 0, q, -6000, 0, 1, 1);
    Draw(screen, base.model, 0, 1, -3000, 0, 1, 0);
    const float p = 100.0f * std::sin(phase * 3.14159265f / 180) - 100;
    E3DSetScale(circle.model, -1, D3DXVECTOR3(0.8f, 1.0f, 0.8f), 0);
    Draw(screen, circle.model, 0, p, -3000, 0, 1, 0);
    E3DSetScale(circle.model, -1, D3DXVECTOR3(1.0f, 1.0f, 1.0f), 0);
    Draw(screen, circle.model, 0, p, -3000, 0, 1, 0);
  }
};

// The gl backend's current picture (RGBA32), or null.
inline SDL_Surface* Grab(const std::string& png) {
  if (!qm::e3d::TheKit().backend || !qm::e3d::TheKit().backend->Screenshot(png)) return nullptr;
  SDL_Surface* loaded = IMG_Load(png.c_str());
  if (!loaded) return nullptr;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  return rgba;
}

}  // namespace qm3dtest
