// Landscape pieces of the draw language: stars, mountain ridges, roofs, grain.
#include <cmath>
#include <vector>

#include "tools/qmmedia/draw.h"
#include "tools/qmmedia/generator.h"
#include "tools/qmmedia/random.h"

namespace qmmedia {
namespace {

// stars SEED COUNT X Y W H [color=] [size=]: scattered twinkles, brighter ones with a glow
void Stars(DrawContext& ctx, const Statement& st) {
  // Each scenery operation seeds its own generator from the first word, so its layout depends only
  // on its own arguments.
  Random rnd(static_cast<uint64_t>(ctx.Num(st, 0)));
  const int n = static_cast<int>(ctx.Num(st, 1));
  const double x = ctx.Num(st, 2), y = ctx.Num(st, 3), w = ctx.Num(st, 4), h = ctx.Num(st, 5);
  const Rgba c = ParseColour(ctx.Opt(st, "color", "#ffffff"));
  const double size = ctx.OptNum(st, "size", 1.2);
  cairo_t* cr = ctx.cr();
  for (int i = 0; i < n; ++i) {
    // If Unit returns values in [0,1), the product of two draws leans toward 0, crowding the stars
    // toward the top of the box.
    const double sx = x + rnd.Unit() * w, sy = y + rnd.Unit() * rnd.Unit() * h;
    // The brightness b lies between 0.25 and 1 and also leans low. For example, size 1.2 with b
    // 0.9 gives r 1.68, and because b exceeds 0.8 the star gets a cross whose arms reach 6.72 from
    // its centre.
    const double b = 0.25 + 0.75 * rnd.Unit() * rnd.Unit();
    const double r = size * (0.5 + b);
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a * b);
    cairo_arc(cr, sx, sy, r, 0, 2 * M_PI);
    cairo_fill(cr);
    if (b > 0.8) {
      cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a * 0.35);
      cairo_set_line_width(cr, r * 0.5);
      cairo_move_to(cr, sx - r * 4, sy);
      cairo_line_to(cr, sx + r * 4, sy);
      cairo_move_to(cr, sx, sy - r * 4);
      cairo_line_to(cr, sx, sy + r * 4);
      cairo_stroke(cr);
    }
  }
}

// ridge SEED X Y W H [bottom=] [rough=0.55] fill=PAINT: a mountain line between Y and Y+H,
// filled down to `bottom`
void Ridge(DrawContext& ctx, const Statement& st) {
  Random rnd(static_cast<uint64_t>(ctx.Num(st, 0)));
  const double x = ctx.Num(st, 1), y = ctx.Num(st, 2), w = ctx.Num(st, 3), h = ctx.Num(st, 4);
  // By default the fill reaches down to y+3h.
  const double bottom = ctx.OptNum(st, "bottom", y + h * 3);
  const double rough = ctx.OptNum(st, "rough", 0.55);
  // Midpoint displacement over 257 samples. The two ends are random; each pass sets the middle of
  // every span of `step` to the mean of its ends plus up to amp/2 of noise either way, then halves
  // `step` and multiplies amp by `rough`. Steps 256 down to 2 make 8 passes, so the last pass uses
  // amp 0.5·0.55^7 ≈ 0.0076.
  const int n = 256;
  std::vector<double> v(n + 1, 0.5);
  v[0] = rnd.Unit();
  v[n] = rnd.Unit();
  double amp = 0.5;
  for (int step = n; step > 1; step /= 2) {
    for (int i = 0; i < n; i += step) {
      v[i + step / 2] = (v[i] + v[i + step]) / 2 + (rnd.Unit() - 0.5) * amp;
    }
    amp *= rough;
  }
  // The samples are normalised so the highest lands on y and the lowest on y+h. The 1e-9 floor
  // avoids a division by zero when all samples are equal.
  double lo = 1e9, hi = -1e9;
  for (double a : v) lo = std::min(lo, a), hi = std::max(hi, a);
  cairo_t* cr = ctx.cr();
  // The path starts and ends at `bottom`, so the fill covers everything below the ridge line.
  cairo_move_to(cr, x, bottom);
  for (int i = 0; i <= n; ++i)
    cairo_line_to(cr, x + w * i / n, y + h * (1 - (v[i] - lo) / std::max(hi - lo, 1e-9)));
  cairo_line_to(cr, x + w, bottom);
  cairo_close_path(cr);
  PaintShape(ctx, st, x, y, w, bottom - y);
}

// roofs SEED X BASE W [tall=] [wide=] fill= [lit=COLOUR]: a row of houses and towers
// standing on BASE, with a few lit windows
void Roofs(DrawContext& ctx, const Statement& st) {
  Random rnd(static_cast<uint64_t>(ctx.Num(st, 0)));
  const double x0 = ctx.Num(st, 1), base = ctx.Num(st, 2), w = ctx.Num(st, 3);
  const double tall = ctx.OptNum(st, "tall", 60), wide = ctx.OptNum(st, "wide", 40);
  // An empty `lit` skips the window drawing. The window random draws still happen, so toggling
  // lit= leaves the skyline unchanged.
  const std::string lit = ctx.Opt(st, "lit", "");
  cairo_t* cr = ctx.cr();
  struct Window { double x, y, w, h; };
  std::vector<Window> windows;
  // All houses and chimneys go into one path, which PaintShape paints once.
  cairo_new_path(cr);
  // Each step advances 0.85–1.15 of the building width, so neighbours overlap or leave small gaps.
  // The last building may extend past x0+w.
  for (double x = x0; x < x0 + w;) {
    const double bw = wide * (0.6 + rnd.Unit() * 0.8);
    // About 18% of buildings are towers: 1.4–2.4 times `tall` with a steep roof of 1.2·bw. Houses
    // are 0.45–0.95 times `tall` with a roof of 0.3–0.55·bw.
    const bool tower = rnd.Unit() < 0.18;
    const double bh = tall * (tower ? 1.4 + rnd.Unit() : 0.45 + rnd.Unit() * 0.5);
    const double roof = tower ? bw * 1.2 : bw * (0.3 + rnd.Unit() * 0.25);
    const double top = base - bh;
    cairo_move_to(cr, x, base);
    cairo_line_to(cr, x, top);
    cairo_line_to(cr, x + bw / 2, top - roof);
    cairo_line_to(cr, x + bw, top);
    cairo_line_to(cr, x + bw, base);
    cairo_close_path(cr);
    if (rnd.Unit() < 0.35) {  // chimney
      cairo_rectangle(cr, x + bw * 0.7, top - roof * 0.8, bw * 0.1, roof * 0.6);
    }
    // The row count comes from the height. For example, wide 40 gives 18 per row, so bh 60 gives 3
    // rows; there is always at least 1.
    const int rows = std::max(1, static_cast<int>(bh / (wide * 0.45)));
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < 2; ++c)
        if (rnd.Unit() < 0.45)
          windows.push_back({x + bw * (0.22 + 0.38 * c), top + bh * (0.18 + 0.8 * r / (rows + 0.5)), bw * 0.16,
                             wide * 0.18});
    x += bw * (0.85 + rnd.Unit() * 0.3);
  }
  // The paint box covers 2.5·tall above the base, enough for the tallest tower with its roof.
  PaintShape(ctx, st, x0, base - tall * 2.5, w, tall * 2.5);
  // The windows are painted after the buildings so they sit on top: a faint glow disc first, then
  // the solid pane.
  if (!lit.empty()) {
    const Rgba c = ParseColour(lit);
    for (const Window& win : windows) {
      cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a * 0.22);
      cairo_arc(cr, win.x + win.w / 2, win.y + win.h / 2, win.w * 1.1, 0, 2 * M_PI);
      cairo_fill(cr);
      cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
      cairo_rectangle(cr, win.x, win.y, win.w, win.h);
      cairo_fill(cr);
    }
  }
}

// trees SEED X BASE W [tall=] fill=: a band of pointed firs
void Trees(DrawContext& ctx, const Statement& st) {
  Random rnd(static_cast<uint64_t>(ctx.Num(st, 0)));
  const double x0 = ctx.Num(st, 1), base = ctx.Num(st, 2), w = ctx.Num(st, 3);
  const double tall = ctx.OptNum(st, "tall", 40);
  cairo_t* cr = ctx.cr();
  cairo_new_path(cr);
  for (double x = x0; x < x0 + w;) {
    const double h = tall * (0.6 + rnd.Unit() * 0.7), bw = h * 0.42;
    for (int tier = 0; tier < 3; ++tier) {
      // Each of the three tiers starts 28% of h higher, with heights 0.55, 0.45 and 0.35·h and a
      // width 22% narrower than the tier below.
      const double ty = base - h * tier * 0.28, th = h * (0.55 - tier * 0.1);
      cairo_move_to(cr, x - bw * (1 - tier * 0.22) / 2, ty);
      cairo_line_to(cr, x, ty - th);
      cairo_line_to(cr, x + bw * (1 - tier * 0.22) / 2, ty);
      cairo_close_path(cr);
    }
    // The step is only 0.45–0.95 of the width, so the firs overlap into a band.
    x += bw * (0.45 + rnd.Unit() * 0.5);
  }
  PaintShape(ctx, st, x0, base - tall * 1.4, w, tall * 1.4);
}

// grain SEED AMOUNT: a faint speckle over everything drawn so far (keeps flat fills alive)
void Grain(DrawContext& ctx, const Statement& st) {
  // Works on the pixels directly: the flush makes earlier cairo drawing visible in the data, and
  // mark_dirty afterwards tells cairo the data changed.
  Random rnd(static_cast<uint64_t>(ctx.Num(st, 0)));
  const double amount = ctx.Num(st, 1);
  cairo_surface_t* s = cairo_get_target(ctx.cr());
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // This reads each pixel as 32 bits with alpha in the top byte.
      unsigned* p = reinterpret_cast<unsigned*>(data + y * stride) + x;
      const int a = *p >> 24;
      // The noise is scaled by alpha, so transparent pixels are unchanged. For example, amount 10
      // on an opaque pixel gives d between -10 and 10, truncated toward zero.
      const int d = static_cast<int>((rnd.Unit() - 0.5) * 2 * amount * a / 255);
      unsigned out = *p & 0xff000000u;
      for (int shift = 0; shift < 24; shift += 8) {
        // The same d goes to all three colour channels. Clamping to 0..a keeps each channel no
        // larger than alpha, as premultiplied pixels require.
        int v = static_cast<int>((*p >> shift) & 255) + d;
        v = std::max(0, std::min(a, v));
        out |= static_cast<unsigned>(v) << shift;
      }
      *p = out;
    }
  cairo_surface_mark_dirty(s);
}

QMMEDIA_DRAW_OP("stars", Stars);
QMMEDIA_DRAW_OP("ridge", Ridge);
QMMEDIA_DRAW_OP("roofs", Roofs);
QMMEDIA_DRAW_OP("trees", Trees);
QMMEDIA_DRAW_OP("grain", Grain);

}  // namespace
}  // namespace qmmedia
