/*
 * Holds a drawing surface and writes it out in a format chosen from the file extension. Picture
 * owns a Cairo ARGB32 surface and its context, which callers draw on through cr(). Write then
 * sends the surface to Cairo's PNG writer, to one of the BMP writers, or to libjpeg. The opaque
 * formats go through OpaqueRgb, which drops alpha, while the alpha BMP reads each pixel through
 * PixelAt to undo premultiplication.
 */
#include "tools/qmmedia/picture.h"

#include <jpeglib.h>

#include <cstdio>
#include <fstream>
#include <vector>

#include "tools/qmmedia/generator.h"

namespace qmmedia {

Picture::Picture(int width, int height) : width_(width), height_(height) {
  surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cr_ = cairo_create(surface_);
}

// Frees the context first, then the surface it draws on.
Picture::~Picture() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

// "Shot.JPG" gives "jpg"; a name with no extension gives "", which Write rejects.
std::string LowerExtension(const std::filesystem::path& p) {
  std::string e = p.extension().string();
  if (!e.empty()) e.erase(0, 1);
  for (char& c : e) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return e;
}

// Cairo stores each pixel as one native 32-bit word with premultiplied colour. Flushing first
// makes pending drawing visible in the data.
unsigned PixelAt(cairo_surface_t* s, int x, int y) {
  cairo_surface_flush(s);
  const unsigned char* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
  unsigned p = reinterpret_cast<const unsigned*>(row)[x];
  unsigned a = p >> 24;
  if (a == 0) return 0;
  // Divides out alpha with rounding: a = 128 and a stored 64 give (64*255 + 64) / 128 = 128. Fully
  // transparent pixels return 0.
  auto un = [a](unsigned v) { return (v * 255 + a / 2) / a; };
  return (a << 24) | (un((p >> 16) & 255) << 16) | (un((p >> 8) & 255) << 8) | un(p & 255);
}

namespace {

// Opaque RGB rows, top first: premultiplied colour is the picture laid over black.
std::vector<unsigned char> OpaqueRgb(cairo_surface_t* s, int w, int h) {
  cairo_surface_flush(s);
  std::vector<unsigned char> rgb(static_cast<size_t>(w) * h * 3);
  const unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Alpha is dropped; since colour is premultiplied, a half-transparent white (stored
      // 128,128,128) comes out mid grey.
      unsigned p = reinterpret_cast<const unsigned*>(data + y * stride)[x];
      unsigned char* o = &rgb[(static_cast<size_t>(y) * w + x) * 3];
      o[0] = (p >> 16) & 255;
      o[1] = (p >> 8) & 255;
      o[2] = p & 255;
    }
  return rgb;
}

// Writes little-endian, as BMP headers need.
void Put16(std::string& s, unsigned v) {
  s += static_cast<char>(v & 255);
  s += static_cast<char>((v >> 8) & 255);
}
void Put32(std::string& s, unsigned v) {
  Put16(s, v & 0xffff);
  Put16(s, v >> 16);
}

void WriteBmp(const std::vector<unsigned char>& rgb, int w, int h, const std::filesystem::path& out) {
  // Each row is padded to a multiple of 4 bytes: w = 3 gives 9 bytes, rounded up to 12.
  const unsigned rowBytes = (static_cast<unsigned>(w) * 3 + 3) & ~3u;
  const unsigned size = 54 + rowBytes * h;
  std::string b;
  b.reserve(size);
  b += "BM";
  Put32(b, size);
  Put32(b, 0);
  Put32(b, 54);
  Put32(b, 40);
  Put32(b, w);
  Put32(b, h);
  Put16(b, 1);
  Put16(b, 24);
  Put32(b, 0);
  Put32(b, rowBytes * h);
  // 2835 pixels per metre is about 72 dpi.
  Put32(b, 2835);
  Put32(b, 2835);
  Put32(b, 0);
  Put32(b, 0);
  // BMP rows go bottom first, with each pixel stored as B, G, R.
  for (int y = h - 1; y >= 0; --y) {
    for (int x = 0; x < w; ++x) {
      const unsigned char* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
      b += static_cast<char>(p[2]);
      b += static_cast<char>(p[1]);
      b += static_cast<char>(p[0]);
    }
    b.append(rowBytes - w * 3, '\0');
  }
  std::ofstream f(out, std::ios::binary);
  f.write(b.data(), static_cast<std::streamsize>(b.size()));
  if (!f) throw Failure("cannot write " + out.string());
}

// A 32-bit BMP with its alpha: a BITMAPV4HEADER with bit-field masks (B, G, R, A bytes in
// that order), colours not premultiplied, bottom row first.
void WriteBmpWithAlpha(cairo_surface_t* s, int w, int h, const std::filesystem::path& out) {
  cairo_surface_flush(s);
  // A 14-byte file header plus a 108-byte BITMAPV4HEADER. At 4 bytes per pixel the rows stay
  // aligned, so no padding is needed.
  const unsigned header = 14 + 108;
  const unsigned size = header + static_cast<unsigned>(w) * h * 4;
  std::string b;
  b.reserve(size);
  b += "BM";
  Put32(b, size);
  Put32(b, 0);
  Put32(b, header);
  Put32(b, 108);
  Put32(b, w);
  Put32(b, h);
  Put16(b, 1);
  Put16(b, 32);
  Put32(b, 3);  // BI_BITFIELDS
  Put32(b, static_cast<unsigned>(w) * h * 4);
  Put32(b, 2835);
  Put32(b, 2835);
  Put32(b, 0);
  Put32(b, 0);
  Put32(b, 0x00ff0000);
  Put32(b, 0x0000ff00);
  Put32(b, 0x000000ff);
  Put32(b, 0xff000000);
  Put32(b, 0x73524742);  // LCS_sRGB
  // The 36 bytes of colour endpoints and 12 bytes of gamma stay zero.
  b.append(36 + 12, '\0');  // no endpoints, no gamma
  for (int y = h - 1; y >= 0; --y) {
    for (int x = 0; x < w; ++x) {
      const unsigned p = PixelAt(s, x, y);
      b += static_cast<char>(p & 255);
      b += static_cast<char>((p >> 8) & 255);
      b += static_cast<char>((p >> 16) & 255);
      b += static_cast<char>(p >> 24);
    }
  }
  std::ofstream f(out, std::ios::binary);
  f.write(b.data(), static_cast<std::streamsize>(b.size()));
  if (!f) throw Failure("cannot write " + out.string());
}

void WriteJpeg(const std::vector<unsigned char>& rgb, int w, int h, const std::filesystem::path& out) {
  FILE* f = std::fopen(out.c_str(), "wb");
  if (!f) throw Failure("cannot write " + out.string());
  jpeg_compress_struct c;
  jpeg_error_mgr err;
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  jpeg_stdio_dest(&c, f);
  c.image_width = w;
  c.image_height = h;
  c.input_components = 3;
  c.in_color_space = JCS_RGB;
  jpeg_set_defaults(&c);
  // Quality 92 on libjpeg's 0-100 scale; TRUE forces baseline-compatible tables.
  jpeg_set_quality(&c, 92, TRUE);
  jpeg_start_compress(&c, TRUE);
  // Rows are fed one at a time from the top, as libjpeg expects.
  while (c.next_scanline < c.image_height) {
    JSAMPROW row = const_cast<unsigned char*>(&rgb[static_cast<size_t>(c.next_scanline) * w * 3]);
    jpeg_write_scanlines(&c, &row, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  // Buffered write errors only surface at close, so the result of fclose is checked.
  if (std::fclose(f) != 0) throw Failure("cannot write " + out.string());
}

}  // namespace

// PNG keeps alpha, while JPEG and plain BMP flatten over black. bmpAlpha matters only for .bmp.
void Picture::Write(const std::filesystem::path& out, bool bmpAlpha) const {
  const std::string ext = LowerExtension(out);
  if (ext == "png") {
    cairo_surface_flush(surface_);
    if (cairo_surface_write_to_png(surface_, out.c_str()) != CAIRO_STATUS_SUCCESS)
      throw Failure("cannot write " + out.string());
  } else if (ext == "bmp" && bmpAlpha) {
    WriteBmpWithAlpha(surface_, width_, height_, out);
  } else if (ext == "bmp") {
    WriteBmp(OpaqueRgb(surface_, width_, height_), width_, height_, out);
  } else if (ext == "jpg" || ext == "jpeg") {
    WriteJpeg(OpaqueRgb(surface_, width_, height_), width_, height_, out);
  } else {
    throw Failure("no picture format for '." + ext + "'");
  }
}

}  // namespace qmmedia
