// A screenshot read back as RGBA pixels, for the tests that look at the gl window.
#pragma once

#include <SDL_image.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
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
  SDL_Color At(int x, int y) const {
    const auto* p = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
    return SDL_Color{p[0], p[1], p[2], p[3]};
  }
  int DistinctColours() const {
    std::set<std::uint32_t> colours;
    for (int y = 0; y < surface->h; y += 4) {
      for (int x = 0; x < surface->w; x += 4) {
        SDL_Color c = At(x, y);
        colours.insert(static_cast<std::uint32_t>(c.r) << 16 | c.g << 8 | c.b);
      }
    }
    return static_cast<int>(colours.size());
  }
  // The distinct colours inside the rectangle.
  int Colours(int x0, int y0, int x1, int y1) const {
    std::set<std::uint32_t> colours;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        SDL_Color c = At(x, y);
        colours.insert(static_cast<std::uint32_t>(c.r) << 16 | c.g << 8 | c.b);
      }
    }
    return static_cast<int>(colours.size());
  }
  // Pixels inside the rectangle for which test(colour) holds.
  template <class Test>
  int Pixels(int x0, int y0, int x1, int y1, Test test) const {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) n += test(At(x, y)) ? 1 : 0;
    }
    return n;
  }
  // Pixels brighter than 200 in all channels inside the rectangle.
  int WhitePixels(int x0, int y0, int x1, int y1) const {
    return Pixels(x0, y0, x1, y1, [](SDL_Color c) { return c.r > 200 && c.g > 200 && c.b > 200; });
  }
};

// With QM_TEST_SHOTS=DIR set, a copy of the screenshot goes to DIR/name.png, to be looked at.
inline void KeepShot(const std::string& path, const std::string& name) {
  const char* dir = std::getenv("QM_TEST_SHOTS");
  if (!dir || !*dir) return;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  std::filesystem::copy_file(path, std::filesystem::path(dir) / (name + ".png"),
                             std::filesystem::copy_options::overwrite_existing, ec);
}

}  // namespace qmtest
