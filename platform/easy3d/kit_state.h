// Inside the kit: the backend and every handle table.
#pragma once

#include "platform/internal.h"

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/audio/mixer.h"
#include "platform/easy3d/backend.h"
#include "platform/easy3d/easy3d.h"

namespace qm::e3d {

struct Sprite {
  std::string path;
  int texture = 0;
  int width = 1, height = 1;
  float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
  Rgba colour;
  float rotCentreX = 0, rotCentreY = 0, rotDegrees = 0;
};

struct Font {
  FontDesc desc;
};

struct Sound {
  audio::Clip* clip = nullptr;
  bool loop = false;
};

struct Background {
  bool present = false;
  std::string path;
  int texture = 0;
  float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
};

struct Kit {
  std::unique_ptr<Backend> backend;
  int screenId = 0;
  int width = 0, height = 0;
  int nextId = 1;
  std::unordered_map<int, Sprite> sprites;
  std::unordered_map<int, Font> fonts;
  std::unordered_map<int, Sound> sounds;
  Background background;
};

Kit& TheKit();
// False before E3DInit and after E3DBye.
bool Running();
int NewId();
Rgba ToRgba(const E3DCOLOR4UC& colour);
// An RGBA32 copy of a picture (a game path), or null.
SDL_Surface* LoadPicture(const char* gamePath);
// Frees the background's and every sprite's texture, fonts and sounds.
void ReleaseAll();

}  // namespace qm::e3d
