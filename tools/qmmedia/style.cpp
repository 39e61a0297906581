/*
 * Turns colour strings (hex, or names from palette.txt) into RGBA, turns paint specs into cairo
 * sources (solid or gradient), and measures and draws text through Pango. LoadPalette fills the
 * shared table that ParseColour reads for every @name colour, so it must run before any palette
 * colour is parsed. MeasureText, InkHeight and DrawText each build a fresh layout through
 * MakeLayout with the same fixed font options, so a measured width matches the drawn one. DrawText
 * paints the shadow, then the outline, then the fill.
 */
#include "tools/qmmedia/style.h"

#include <pango/pangocairo.h>

#include <cmath>
#include <sstream>
#include <vector>

#include "tools/qmmedia/generator.h"
#include "tools/qmmedia/recipe.h"

namespace qmmedia {

namespace {

// One table for the life of the process, filled by LoadPalette and read by ParseColour.
std::map<std::string, Rgba>& Palette() {
  static std::map<std::string, Rgba> palette;
  return palette;
}

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Accepts #rgb (each digit doubled), #rrggbb and #rrggbbaa, with alpha 255 when it is not given;
// `out` is written only on success. Example: "#f80" becomes "ff8800", giving (1, 0x88/255 ≈ 0.533,
// 0, 1).
bool ParseHex(const std::string& s, Rgba* out) {
  if (s.empty() || s[0] != '#') return false;
  std::string h = s.substr(1);
  if (h.size() == 3) h = {h[0], h[0], h[1], h[1], h[2], h[2]};
  if (h.size() != 6 && h.size() != 8) return false;
  int v[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < h.size() / 2; ++i) {
    int a = Hex(h[2 * i]), b = Hex(h[2 * i + 1]);
    if (a < 0 || b < 0) return false;
    v[i] = a * 16 + b;
  }
  *out = {v[0] / 255.0, v[1] / 255.0, v[2] / 255.0, v[3] / 255.0};
  return true;
}

}  // namespace

// The reload is skipped only when the table is non-empty and the folder is the same, so an empty
// palette.txt is read again on every call. A later line with the same name overwrites the earlier
// one.
void LoadPalette(const std::filesystem::path& contentDir) {
  static std::filesystem::path loaded;
  if (!Palette().empty() && loaded == contentDir) return;
  Palette().clear();
  loaded = contentDir;
  for (const Statement& st : ParseRecipe(ReadTextFile(contentDir / "palette.txt"))) {
    Rgba c;
    if (st.words.size() != 2 || !ParseHex(st.words[1], &c))
      throw Failure("palette.txt line " + std::to_string(st.line) + ": expected NAME #rrggbb[aa]");
    Palette()[st.words[0]] = c;
  }
}

// Tries a plain hex colour first, then #hex:aa, then @name[:aa]. The alpha digits are read by
// prefixing "#000000", which makes them the fourth byte of an 8-digit hex. Example: "#ff0000:80"
// gives red with a = 128/255 ≈ 0.502. `written.size() - colon != 3` requires exactly two digits
// after the colon.
Rgba ParseColour(const std::string& written) {
  Rgba c;
  if (ParseHex(written, &c)) return c;
  const size_t colon = written.find(':');
  if (!written.empty() && written[0] == '#' && colon != std::string::npos) {
    Rgba a;
    if (!ParseHex(written.substr(0, colon), &c) || written.size() - colon != 3 || !ParseHex("#000000" + written.substr(colon + 1), &a))
      throw Failure("cannot read the colour '" + written + "'");
    c.a = a.a;
    return c;
  }
  // The name is looked up in the table loaded by LoadPalette, and an unknown name throws.
  if (!written.empty() && written[0] == '@') {
    std::string name = written.substr(1), alpha;
    const size_t colon = name.find(':');
    if (colon != std::string::npos) {
      alpha = name.substr(colon + 1);
      name.erase(colon);
    }
    auto it = Palette().find(name);
    if (it == Palette().end()) throw Failure("no colour '" + name + "' in palette.txt");
    c = it->second;
    if (!alpha.empty()) {
      Rgba a;
      if (alpha.size() != 2 || !ParseHex("#000000" + alpha, &a))
        throw Failure("bad alpha in '" + written + "'");
      c.a = a.a;
    }
    return c;
  }
  throw Failure("cannot read the colour '" + written + "'");
}

void SetColour(cairo_t* cr, const Rgba& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// A spec of at least four characters such as v(...), h(...) or r(...) is a gradient. Its stops are
// split on commas and spread evenly, so three stops sit at offsets 0, 0.5 and 1. The radial
// gradient is centred in the box, with a radius of half the larger side.
void SetPaint(cairo_t* cr, const std::string& spec, double x, double y, double w, double h) {
  if (spec.size() > 3 && spec[1] == '(' && spec.back() == ')' &&
      (spec[0] == 'v' || spec[0] == 'h' || spec[0] == 'r')) {
    std::vector<std::string> stops;
    std::stringstream in(spec.substr(2, spec.size() - 3));
    for (std::string s; std::getline(in, s, ',');) stops.push_back(s);
    if (stops.size() < 2) throw Failure("a gradient needs two colours: '" + spec + "'");
    cairo_pattern_t* p;
    if (spec[0] == 'v') p = cairo_pattern_create_linear(x, y, x, y + h);
    else if (spec[0] == 'h') p = cairo_pattern_create_linear(x, y, x + w, y);
    else p = cairo_pattern_create_radial(x + w / 2, y + h / 2, 0, x + w / 2, y + h / 2, std::max(w, h) / 2);
    for (size_t i = 0; i < stops.size(); ++i) {
      Rgba c = ParseColour(stops[i]);
      cairo_pattern_add_color_stop_rgba(p, double(i) / (stops.size() - 1), c.r, c.g, c.b, c.a);
    }
    cairo_set_source(cr, p);
    // cairo_set_source keeps its own reference, so the pattern can be released here.
    cairo_pattern_destroy(p);
    return;
  }
  SetColour(cr, ParseColour(spec));
}

// Created on first use and never freed; shared by every layout.
cairo_font_options_t* HouseFontOptions() {
  static cairo_font_options_t* options = [] {
    cairo_font_options_t* o = cairo_font_options_create();
    cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_subpixel_order(o, CAIRO_SUBPIXEL_ORDER_DEFAULT);
    return o;
  }();
  return options;
}

namespace {

// The caller owns the returned layout and must g_object_unref it. pango_layout_context_changed
// makes the layout pick up the font options just set on its context. Size and letter spacing are
// given in Pango units, which are pixels times PANGO_SCALE.
PangoLayout* MakeLayout(cairo_t* cr, const std::string& utf8, const TextStyle& style) {
  PangoLayout* layout = pango_cairo_create_layout(cr);
  pango_cairo_context_set_font_options(pango_layout_get_context(layout), HouseFontOptions());
  pango_layout_context_changed(layout);
  PangoFontDescription* font = pango_font_description_from_string(style.font.c_str());
  pango_font_description_set_absolute_size(font, style.size * PANGO_SCALE);
  if (style.bold) pango_font_description_set_weight(font, PANGO_WEIGHT_BOLD);
  pango_layout_set_font_description(layout, font);
  pango_font_description_free(font);
  if (style.spacing != 0) {
    PangoAttrList* attrs = pango_attr_list_new();
    pango_attr_list_insert(attrs, pango_attr_letter_spacing_new(static_cast<int>(style.spacing * PANGO_SCALE)));
    pango_layout_set_attributes(layout, attrs);
    pango_attr_list_unref(attrs);
  }
  pango_layout_set_text(layout, utf8.c_str(), -1);
  return layout;
}

}  // namespace

// Logical width (advances, including letter spacing) stretched by sx; this is the same width that
// DrawText returns.
double MeasureText(cairo_t* cr, const std::string& utf8, const TextStyle& style) {
  PangoLayout* layout = MakeLayout(cr, utf8, style);
  PangoRectangle ink, logical;
  pango_layout_get_pixel_extents(layout, &ink, &logical);
  g_object_unref(layout);
  return logical.width * style.sx;
}

double InkHeight(cairo_t* cr, const std::string& utf8, const TextStyle& style) {
  PangoLayout* layout = MakeLayout(cr, utf8, style);
  PangoRectangle ink, logical;
  pango_layout_get_pixel_extents(layout, &ink, &logical);
  g_object_unref(layout);
  // A stroke of width heavy adds heavy/2 above and below the ink, so the full value is added once.
  return ink.height * style.sy + style.heavy;
}

double DrawText(cairo_t* cr, double x, double y, const std::string& utf8, const TextStyle& style) {
  PangoLayout* layout = MakeLayout(cr, utf8, style);
  PangoRectangle ink, logical;
  pango_layout_get_pixel_extents(layout, &ink, &logical);
  const double width = logical.width * style.sx;
  double left = x;
  // Alignment uses the logical width. Example: width 100 at x = 200 centred gives left = 150.
  if (style.align == "center") left = x - width / 2;
  else if (style.align == "right") left = x - width;
  double top = y;
  if (style.valign == "middle") top = y - (ink.y + ink.height / 2.0) * style.sy;
  else if (style.valign == "baseline") top = y - pango_layout_get_baseline(layout) / double(PANGO_SCALE) * style.sy;
  else if (style.valign == "bottom") top = y - (ink.y + ink.height) * style.sy;

  // Lays the text's outline into the current path at (left + dx, top + dy), stretched by
  // (sx, sy): the path is made unstretched and then laid down in the stretched space, so
  // the glyphs and their spacing stretch together.
  auto place = [&](double dx, double dy) {
    cairo_save(cr);
    cairo_translate(cr, left + dx, top + dy);
    cairo_new_path(cr);
    pango_cairo_layout_path(cr, layout);
    if (style.sx != 1 || style.sy != 1) {
      cairo_path_t* path = cairo_copy_path(cr);
      cairo_new_path(cr);
      cairo_scale(cr, style.sx, style.sy);
      cairo_append_path(cr, path);
      cairo_path_destroy(path);
    }
  };
  // `place` saves the cairo state without restoring it, so each branch restores it after painting.
  // That undoes the translate and stretch. The final path survives the restore, because cairo does
  // not save the path with the state, so SetPaint below works in the caller's coordinates.
  if (!style.shadow.empty()) {
    // The offset is 1/12 em; size 24 gives 2 px. The outline is stroked at twice its width because
    // the fill painted on top covers the inner half.
    place(style.size / 12, style.size / 12);
    SetColour(cr, ParseColour(style.shadow));
    if (!style.outline.empty()) {
      cairo_set_line_width(cr, style.outlineWidth * 2);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      cairo_stroke_preserve(cr);
    }
    cairo_fill(cr);
    cairo_restore(cr);
  }
  if (!style.outline.empty()) {
    place(0, 0);
    SetColour(cr, ParseColour(style.outline));
    cairo_set_line_width(cr, style.outlineWidth * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  place(0, 0);
  cairo_restore(cr);
  // The paint spans the text's ink box.
  SetPaint(cr, style.colour, left + ink.x * style.sx, top + ink.y * style.sy, ink.width * style.sx,
           ink.height * style.sy);
  if (style.heavy > 0) {
    // Each stroke grows by half the width on either side.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, style.heavy);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
  } else {
    cairo_fill(cr);
  }
  g_object_unref(layout);
  // The logical width, even when heavy strokes make the ink wider.
  return width;
}

}  // namespace qmmedia
