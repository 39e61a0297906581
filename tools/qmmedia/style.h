// The house look: the palette of content/media/palette.txt, paints, and text through Pango.
//   colour  #rgb #rrggbb #rrggbbaa #rrggbb:aa, or @name from the palette, or @name:aa
//           (aa: alpha in hex)
//   paint   a colour, or v(c1,c2,...) top to bottom, h(c1,c2,...) left to right,
//           r(c1,c2,...) from the centre outward, over the shape's box
#pragma once

#include <cairo.h>

#include <filesystem>
#include <map>
#include <string>

namespace qmmedia {

struct Rgba {
  double r = 0, g = 0, b = 0, a = 1;
};

// Loads the palette once per content folder; later calls return the same table.
void LoadPalette(const std::filesystem::path& contentDir);
Rgba ParseColour(const std::string& spec);  // throws Failure
void SetColour(cairo_t* cr, const Rgba& c);
// Sets `spec` as the source for a shape whose box is (x, y, w, h).
void SetPaint(cairo_t* cr, const std::string& spec, double x, double y, double w, double h);

struct TextStyle {
  std::string font = "IPAGothic";
  double size = 16;          // pixel height of the em
  bool bold = false;
  double heavy = 0;          // pixels added to the width of every stroke (a heavier face)
  std::string colour = "#ffffff";
  std::string outline;       // empty: none
  double outlineWidth = 2;
  std::string shadow;        // empty: none; drawn 1/12 em down-right
  double sx = 1, sy = 1;     // stretch
  double spacing = 0;        // extra pixels between letters
  std::string align = "left";     // left, center, right: x is that edge or the middle
  std::string valign = "top";     // top, middle (of the ink), baseline, bottom
};

// Draws UTF-8 text at (x, y); returns its drawn width in pixels.
double DrawText(cairo_t* cr, double x, double y, const std::string& utf8, const TextStyle& style);

// The width DrawText would give, without drawing.
double MeasureText(cairo_t* cr, const std::string& utf8, const TextStyle& style);
// The height of the letters DrawText would paint (their ink, heavy strokes included).
double InkHeight(cairo_t* cr, const std::string& utf8, const TextStyle& style);

// Fixed font options so that every machine rasterises the same bytes.
cairo_font_options_t* HouseFontOptions();

}  // namespace qmmedia
