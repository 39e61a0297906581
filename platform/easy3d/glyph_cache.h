// Glyphs of the gothic face rendered once per (pixel height, boldness, character) into
// shared atlas textures; text is drawn from them, never rasterised per frame.
#pragma once

#include "platform/internal.h"

#include <SDL_ttf.h>
#include <epoxy/gl.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace qm::e3d {

class GlyphCache {
 public:
  struct Glyph {
    GLuint texture = 0;  // 0: nothing to draw
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  };

  GlyphCache();
  ~GlyphCache();
  GlyphCache(const GlyphCache&) = delete;
  GlyphCache& operator=(const GlyphCache&) = delete;

  // `code` is a CP932 byte or lead << 8 | trail. The glyph fills its whole cell (its
  // advance by the font's line height), to be stretched into the layout cell.
  const Glyph& Get(int pixelHeight, bool bold, std::uint16_t code);

 private:
  TTF_Font* FontFor(int pixelHeight, bool bold);
  Glyph Render(int pixelHeight, bool bold, std::uint16_t code);
  bool Place(int w, int h, int& x, int& y);

  std::string fontPath_;
  std::unordered_map<std::uint64_t, Glyph> glyphs_;
  std::unordered_map<int, TTF_Font*> fonts_;
  std::vector<GLuint> atlases_;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
};

// The file of the fixed-pitch gothic face (IPAGothic through fontconfig).
std::string GothicFontPath();

}  // namespace qm::e3d
