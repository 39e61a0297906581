// Inside the kit: the backend and every handle table.
#pragma once

#include "platform/internal.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/audio/mixer.h"
#include "platform/easy3d/backend.h"
#include "platform/easy3d/easy3d.h"

namespace qm::e3d {

// One picture file's pixels, decoded once and uploaded once for all the sprites made of
// it, freed with the last of them. A file that does not load is shared as well (1 x 1, no
// texture).
struct SharedPicture {
  int texture = 0;
  int width = 1, height = 1;
  int sprites = 0;
};

struct Sprite {
  std::string path;  // as the game named it
  std::string file;  // the picture it shares (Kit::pictures)
  int texture = 0;
  int width = 1, height = 1;
  bool nearest = false;  // sampled by nearest texel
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
  std::unordered_map<std::string, SharedPicture> pictures;  // by file
  std::unordered_map<int, Font> fonts;
  std::unordered_map<int, Sound> sounds;
  Background background;
};

Kit& TheKit();
// False before E3DInit and after E3DBye.
bool Running();
int NewId();
Rgba ToRgba(const E3DCOLOR4UC& colour);
// No picture is larger than this on a side, nor than the backend can hold, nor of more
// pixels than 4096 x 4096 (64 MB decoded; the largest shipped picture has 0.9 million).
constexpr int kMaxPictureSide = 8192;
constexpr std::int64_t kMaxPicturePixels = 4096 * 4096;
// Nor is its file larger than those pixels at four bytes each, with a megabyte to spare for
// its header and what a format adds to the rows (the largest shipped file is under 1 MB).
constexpr std::size_t kMaxPictureFileBytes = static_cast<std::size_t>(kMaxPicturePixels) * 4 + (1u << 20);
// A picture file (a game path) decoded as RGBA32, or null when it cannot be read or is too
// large (refused before its pixels are decoded).
SDL_Surface* LoadPicture(const char* gamePath);
// The shared picture of a sprite made of `gamePath`, loaded at its first sprite; the
// sprite's `file` names it.
const SharedPicture& AcquirePicture(const char* gamePath, std::string* file);
// A sprite of the file is gone; the last one frees the picture's texture.
void ReleasePicture(const std::string& file);
// Frees the background's and every sprite's texture, fonts and sounds.
void ReleaseAll();

}  // namespace qm::e3d
