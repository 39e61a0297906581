/*
 * Draws a review sheet of the manifest's pictures as read back from the output folder. Rows with a
 * width and, when a filter is given, a name containing it are laid out six to a row; each cell
 * gets a checkerboard, the picture scaled to fit and centred, a caption with file name and size,
 * and its folder below. Load decodes a file with SDL_image and copies it into a premultiplied
 * Cairo surface. The sheet is written even when pictures are missing; the first missing one is the
 * returned problem.
 */
#include "tools/qmmedia/contact_sheet.h"

#include <SDL_image.h>

#include <cmath>

#include "tools/qmmedia/generator.h"
#include "tools/qmmedia/manifest.h"
#include "tools/qmmedia/picture.h"
#include "tools/qmmedia/style.h"

namespace qmmedia {

namespace {

// The picture as a Cairo surface (premultiplied ARGB), or null.
cairo_surface_t* Load(const std::filesystem::path& file) {
  // Decodes, converts to ARGB8888, then copies pixel by pixel into a Cairo ARGB32 surface,
  // multiplying each colour channel by alpha; returns null when decoding or conversion fails.
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (!loaded) return nullptr;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!argb) return nullptr;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, argb->w, argb->h);
  unsigned char* dst = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < argb->h; ++y)
    for (int x = 0; x < argb->w; ++x) {
      unsigned p = reinterpret_cast<const unsigned*>(static_cast<const unsigned char*>(argb->pixels) + y * argb->pitch)[x];
      unsigned a = p >> 24;
      // Rounded premultiplication: a channel of 200 at alpha 128 gives (25600 + 127) / 255 = 100.
      auto pm = [a](unsigned v) { return (v * a + 127) / 255; };
      reinterpret_cast<unsigned*>(dst + y * stride)[x] =
          (a << 24) | (pm((p >> 16) & 255) << 16) | (pm((p >> 8) & 255) << 8) | pm(p & 255);
    }
  // Cairo must be told that its pixel data was written directly before the surface is used as a
  // source.
  cairo_surface_mark_dirty(s);
  SDL_FreeSurface(argb);
  return s;
}

}  // namespace

std::string WriteContactSheet(const std::filesystem::path& content, const std::filesystem::path& bin,
                              const std::filesystem::path& out, const std::string& filter) {
  Manifest m = ReadManifest(content / "manifest.txt");
  // A manifest that does not read cleanly draws nothing and returns its first problem.
  if (!m.problems.empty()) return m.problems.front();
  std::vector<ManifestRow> rows;
  for (const ManifestRow& r : m.rows)
    if (r.width > 0 && (filter.empty() || r.name.find(filter) != std::string::npos)) rows.push_back(r);
  if (rows.empty()) return "no pictures to show";
  const int cell = 240, label = 34, columns = 6;
  // Ceiling division: 13 pictures at 6 columns need 3 sheet rows, so the sheet is 1440 by 3 * 274
  // pixels.
  const int sheetRows = (static_cast<int>(rows.size()) + columns - 1) / columns;
  Picture sheet(columns * cell, sheetRows * (cell + label));
  cairo_t* cr = sheet.cr();
  cairo_set_source_rgb(cr, 0.16, 0.16, 0.18);
  cairo_paint(cr);
  std::string problem;
  for (size_t i = 0; i < rows.size(); ++i) {
    const int cx = static_cast<int>(i % columns) * cell, cy = static_cast<int>(i / columns) * (cell + label);
    const double box = cell - 16;
    // Squares of 12 pixels fill the 224-pixel box; 224 is 18 * 12 + 8, so the std::min clips the
    // last square in each direction to 8 pixels.
    for (int y = 0; y < box; y += 12)
      for (int x = 0; x < box; x += 12) {
        const bool dark = ((x + y) / 12) % 2;
        cairo_set_source_rgb(cr, dark ? 0.45 : 0.62, dark ? 0.45 : 0.62, dark ? 0.48 : 0.64);
        cairo_rectangle(cr, cx + 8 + x, cy + 8 + y, std::min(12.0, box - x), std::min(12.0, box - y));
        cairo_fill(cr);
      }
    const std::filesystem::path file = bin / RelativeOutputPath(rows[i].name);
    cairo_surface_t* pic = Load(file);
    std::string caption = file.filename().string();
    if (pic) {
      const int w = cairo_image_surface_get_width(pic), h = cairo_image_surface_get_height(pic);
      // k fits the longer side into the box: a 448 x 224 picture gets k = 0.5 and is drawn 224 x
      // 112, moved down by (224 - 112) / 2 = 56.
      const double k = std::min(box / w, box / h);
      cairo_save(cr);
      cairo_translate(cr, cx + 8 + (box - w * k) / 2, cy + 8 + (box - h * k) / 2);
      cairo_scale(cr, k, k);
      cairo_set_source_surface(cr, pic, 0, 0);
      // Smooth filtering only when shrinking; enlarged pictures keep hard pixel edges.
      cairo_pattern_set_filter(cairo_get_source(cr), k < 1 ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
      cairo_paint(cr);
      cairo_restore(cr);
      caption += "  " + std::to_string(w) + "x" + std::to_string(h);
      cairo_surface_destroy(pic);
    } else {
      caption += "  MISSING";
      // Every missing picture is marked in its caption, but only the first one becomes the
      // returned problem.
      if (problem.empty()) problem = rows[i].name + " is missing or does not decode";
    }
    TextStyle t;
    t.size = 13;
    t.colour = "#e8e8e8";
    // The caption sits at the bottom of the picture cell; the folder, relative to bin, goes in the
    // 34-pixel label strip below it.
    DrawText(cr, cx + 8, cy + cell - 4, caption, t);
    TextStyle folder = t;
    folder.colour = "#9a9aa6";
    folder.size = 11;
    DrawText(cr, cx + 8, cy + cell + 13, file.parent_path().lexically_relative(bin).string(), folder);
  }
  sheet.Write(out);
  return problem;
}

}  // namespace qmmedia
