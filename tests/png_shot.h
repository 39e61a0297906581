// A screenshot read back as RGBA pixels, for the tests that look at what the window showed.
#pragma once

#include <SDL_image.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>

namespace qmtest {

struct Shot {
  SDL_Surface* surface = nullptr;
  explicit Shot(const std::string& path) {
    if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
      surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(loaded);
    }
  }
  ~Shot() { SDL_FreeSurface(surface); }
  Shot(const Shot&) = delete;
  Shot& operator=(const Shot&) = delete;
  SDL_Color At(int x, int y) const {
    const auto* p = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
    return SDL_Color{p[0], p[1], p[2], p[3]};
  }
  int Colours(int x0, int y0, int x1, int y1) const {
    std::set<std::uint32_t> colours;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const SDL_Color c = At(x, y);
        colours.insert(static_cast<std::uint32_t>(c.r) << 16 | c.g << 8 | c.b);
      }
    return static_cast<int>(colours.size());
  }
  // Pixels in the rectangle that pass the test.
  int Count(int x0, int y0, int x1, int y1, const std::function<bool(SDL_Color)>& test) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += test(At(x, y)) ? 1 : 0;
    return n;
  }
};

}  // namespace qmtest
