// Reading back a screenshot of the gl window: the frame's file name and how many of its
// pixels in a rectangle are lit, or lit in a colour.
#pragma once

#include <SDL_image.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace qmtest {

inline std::string ShotPath(const std::string& dir, int frame) {
  char name[32];
  std::snprintf(name, sizeof name, "/frame_%05d.png", frame);
  return dir + name;
}

// Pixels inside the rectangle for which `test(r, g, b)` holds; -1 when the file cannot be read.
template <class Test>
int CountPixels(const std::string& png, int x0, int y0, int x1, int y1, Test test) {
  SDL_Surface* loaded = IMG_Load(png.c_str());
  if (loaded == nullptr) return -1;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  int n = 0;
  for (int y = y0; y < y1 && y < rgba->h; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
    for (int x = x0; x < x1 && x < rgba->w; ++x) n += test(row[4 * x], row[4 * x + 1], row[4 * x + 2]) ? 1 : 0;
  }
  SDL_FreeSurface(rgba);
  return n;
}

// Pixels that are not black.
inline int LitPixels(const std::string& png, int x0, int y0, int x1, int y1) {
  return CountPixels(png, x0, y0, x1, y1, [](int r, int g, int b) { return r + g + b > 60; });
}

}  // namespace qmtest
