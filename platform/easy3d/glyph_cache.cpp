/*
 * Renders single CP932 characters of the gothic face that fontconfig finds, using SDL_ttf, into
 * shared 1024 x 1024 RGBA atlas textures, and caches them per pixel height, boldness and code. Get
 * looks the key up and calls Render on a miss. Render takes a font from FontFor, converts the code
 * to UTF-8, rasterises it in white and packs it with Place, a shelf packer that opens a new atlas
 * when the current one is full. A failed glyph is cached as texture 0, so it is not tried again.
 * Render and the destructor need a current GL context.
 */
#include "platform/easy3d/glyph_cache.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>

#include "platform/text_codec.h"

namespace qm::e3d {

namespace {

constexpr int kAtlasSize = 1024;

// Height goes above bit 20, bold at bit 16 and the code in the low 16 bits. For example, height 24
// bold with code 0x82A0 gives (24 << 20) | 0x10000 | 0x82A0.
std::uint64_t Key(int pixelHeight, bool bold, std::uint16_t code) {
  return (static_cast<std::uint64_t>(pixelHeight) << 20) | (bold ? 1u << 16 : 0u) | code;
}

}  // namespace

std::string GothicFontPath() {
  // The static lambda queries fontconfig only once per process. An empty result makes every
  // TTF_OpenFont fail, so every glyph then has texture 0.
  static const std::string path = [] {
    std::string found;
    if (!FcInit()) return found;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("IPAGothic:lang=ja"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
      FcChar8* file = nullptr;
      if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        found = reinterpret_cast<const char*>(file);
      }
      FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    // Only the file name is kept. Fontconfig stays initialised: another user in the same
    // process (a toolkit's font list) may still hold its caches, and finalising it under
    // that user aborts.
    return found;
  }();
  return path;
}

GlyphCache::GlyphCache() : fontPath_(GothicFontPath()) {
  if (!TTF_WasInit()) TTF_Init();
}

GlyphCache::~GlyphCache() {
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
  if (!atlases_.empty()) glDeleteTextures(static_cast<GLsizei>(atlases_.size()), atlases_.data());
}

TTF_Font* GlyphCache::FontFor(int pixelHeight, bool bold) {
  // Two entries per height: even for regular, odd for bold.
  int key = pixelHeight * 2 + (bold ? 1 : 0);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(fontPath_.c_str(), pixelHeight);
  if (font) {
    // Sized so that a line is the cell's height.
    int lineHeight = TTF_FontHeight(font);
    // Example: pixelHeight 16 with a line height of 20 sets the size to 16 * 16 / 20 = 12, so a
    // line comes out close to 16 pixels.
    if (lineHeight > 0 && lineHeight != pixelHeight) {
      TTF_SetFontSize(font, std::max(1, pixelHeight * pixelHeight / lineHeight));
    }
    if (bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  }
  // A null font is cached as well, so a missing font file is not reopened for each glyph.
  fonts_.emplace(key, font);
  return font;
}

bool GlyphCache::Place(int w, int h, int& x, int& y) {
  // A glyph larger than an atlas is refused, and Render leaves it at texture 0.
  if (w > kAtlasSize || h > kAtlasSize) return false;
  // Starts the next shelf when the row is full, one pixel below the tallest glyph on the current
  // shelf.
  if (atlases_.empty() || shelfX_ + w > kAtlasSize) {
    shelfX_ = 0;
    shelfY_ += shelfHeight_ + 1;
    shelfHeight_ = 0;
  }
  // Only the newest atlas is filled. Space left in older atlases is never reused.
  if (atlases_.empty() || shelfY_ + h > kAtlasSize) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kAtlasSize, kAtlasSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    atlases_.push_back(texture);
    shelfX_ = shelfY_ = shelfHeight_ = 0;
  }
  x = shelfX_;
  y = shelfY_;
  shelfX_ += w + 1;
  shelfHeight_ = std::max(shelfHeight_, h);
  return true;
}

GlyphCache::Glyph GlyphCache::Render(int pixelHeight, bool bold, std::uint16_t code) {
  Glyph glyph;
  TTF_Font* font = FontFor(pixelHeight, bold);
  if (!font) return glyph;
  char bytes[2];
  std::size_t n = 0;
  // A two-byte code is passed lead byte first, matching the lead << 8 | trail encoding.
  if (code > 0xFF) bytes[n++] = static_cast<char>(code >> 8);
  bytes[n++] = static_cast<char>(code & 0xFF);
  std::string utf8;
  if (!Cp932ToUtf8(std::string_view(bytes, n), utf8) || utf8.empty()) return glyph;
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
  if (!rendered) return glyph;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(rendered);
  if (!rgba) return glyph;
  int x = 0, y = 0;
  if (Place(rgba->w, rgba->h, x, y)) {
    glBindTexture(GL_TEXTURE_2D, atlases_.back());
    // SDL rows may be padded, so the row length in pixels comes from the pitch. It is reset
    // afterwards so later uploads are not affected.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, rgba->w, rgba->h, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // Place has just put the glyph in the newest atlas, or created it.
    glyph.texture = atlases_.back();
    glyph.u0 = static_cast<float>(x) / kAtlasSize;
    glyph.v0 = static_cast<float>(y) / kAtlasSize;
    glyph.u1 = static_cast<float>(x + rgba->w) / kAtlasSize;
    glyph.v1 = static_cast<float>(y + rgba->h) / kAtlasSize;
  }
  SDL_FreeSurface(rgba);
  return glyph;
}

const GlyphCache::Glyph& GlyphCache::Get(int pixelHeight, bool bold, std::uint16_t code) {
  std::uint64_t key = Key(pixelHeight, bold, code);
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return it->second;
  // An empty result is stored too. Returned references stay valid because unordered_map nodes do
  // not move on rehash.
  return glyphs_.emplace(key, Render(pixelHeight, bold, code)).first->second;
}

}  // namespace qm::e3d
