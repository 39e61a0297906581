// Pictures: a Cairo ARGB surface with its writers (PNG with alpha, BMP, JPEG, chosen by the
// file name's extension, case ignored). A BMP is opaque 24-bit unless asked to keep its
// alpha (32-bit).
#pragma once

#include <cairo.h>

#include <filesystem>
#include <string>

namespace qmmedia {

class Picture {
 public:
  Picture(int width, int height);
  ~Picture();
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  cairo_t* cr() const { return cr_; }
  cairo_surface_t* surface() const { return surface_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // Writes the picture in the format `out`'s extension names; throws Failure.
  void Write(const std::filesystem::path& out, bool bmpAlpha = false) const;

 private:
  int width_, height_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

// Lower-case extension without the dot ("png").
std::string LowerExtension(const std::filesystem::path& p);

// The ARGB value of a pixel (unpremultiplied), for tests and the sheet.
unsigned PixelAt(cairo_surface_t* s, int x, int y);

}  // namespace qmmedia
