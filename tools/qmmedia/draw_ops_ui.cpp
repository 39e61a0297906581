// The house window frame, gauges, key caps and text of the draw language.
#include <cmath>

#include "tools/qmmedia/draw.h"
#include "tools/qmmedia/generator.h"

namespace qmmedia {
namespace {

// A band between two rounded rectangles, the outer inset by (a, b) and the inner by (c, d).
void Band(cairo_t* cr, double x, double y, double w, double h, double rx, double ry, double ax, double ay,
          double bx, double by) {
  cairo_new_path(cr);
  RoundedRect(cr, x + ax, y + ay, w - 2 * ax, h - 2 * ay, std::max(rx - ax, 0.5), std::max(ry - ay, 0.5));
  RoundedRect(cr, x + bx, y + by, w - 2 * bx, h - 2 * by, std::max(rx - bx, 0.5), std::max(ry - by, 0.5));
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
}

// frame X Y W H [bx=] [by=] [r=] [inside=PAINT] [metal=PAINT]
// The bevelled window border of every menu: dark rim, metal band lit from above, dark
// inner rim and a faint inner glow; `inside` paints the interior (default: clear).
void Frame(DrawContext& ctx, const Statement& st) {
  cairo_t* cr = ctx.cr();
  const double x = ctx.Num(st, 0), y = ctx.Num(st, 1), w = ctx.Num(st, 2), h = ctx.Num(st, 3);
  const double bx = ctx.OptNum(st, "bx", 8), by = ctx.OptNum(st, "by", bx);
  const double r = ctx.OptNum(st, "r", 2.2), rx = bx * r, ry = by * r;
  const std::string inside = ctx.Opt(st, "inside", "");
  const std::string metal = ctx.Opt(st, "metal", "v(@frame_hi,@frame_mid,@frame_lo,@frame_mid)");
  cairo_save(cr);
  if (!inside.empty()) {
    RoundedRect(cr, x + bx * 0.9, y + by * 0.9, w - 1.8 * bx, h - 1.8 * by, rx - bx, ry - by);
    SetPaint(cr, inside, x, y, w, h);
    cairo_fill(cr);
  }
  // Inner glow just inside the border.
  Band(cr, x, y, w, h, rx, ry, bx, by, bx * 1.35, by * 1.35);
  SetPaint(cr, "@frame_glow:50", x, y, w, h);
  cairo_fill(cr);
  Band(cr, x, y, w, h, rx, ry, 0, 0, bx, by);
  SetPaint(cr, "@frame_edge", x, y, w, h);
  cairo_fill(cr);
  Band(cr, x, y, w, h, rx, ry, bx * 0.18, by * 0.18, bx * 0.82, by * 0.82);
  SetPaint(cr, metal, x, y, w, h);
  cairo_fill(cr);
  // A bright hairline on the metal's outer side, lit from above.
  Band(cr, x, y, w, h, rx, ry, bx * 0.18, by * 0.18, bx * 0.32, by * 0.32);
  SetPaint(cr, "v(@white:c0,@white:20)", x, y, w, h);
  cairo_fill(cr);
  cairo_restore(cr);
}

// gauge X Y W H color=BASE [light=] [dark=]: a glossy bar end to end (fills are cut by u)
void Gauge(DrawContext& ctx, const Statement& st) {
  cairo_t* cr = ctx.cr();
  const double x = ctx.Num(st, 0), y = ctx.Num(st, 1), w = ctx.Num(st, 2), h = ctx.Num(st, 3);
  const std::string base = ctx.Opt(st, "color", "@hp");
  const std::string light = ctx.Opt(st, "light", "@white:d0");
  const std::string dark = ctx.Opt(st, "dark", "@black:90");
  cairo_rectangle(cr, x, y, w, h);
  SetPaint(cr, base, x, y, w, h);
  cairo_fill(cr);
  // Shading: light top, dark bottom.
  cairo_rectangle(cr, x, y, w, h);
  SetPaint(cr, "v(" + light + ",@white:00,@white:00," + dark + ")", x, y, w, h);
  cairo_fill(cr);
  // Gloss stripe over the upper third.
  cairo_rectangle(cr, x, y + h * 0.12, w, h * 0.22);
  SetPaint(cr, "v(@white:70,@white:18)", x, y + h * 0.12, w, h * 0.22);
  cairo_fill(cr);
  cairo_rectangle(cr, x, y, w, std::max(1.0, h * 0.06));
  SetPaint(cr, "@black:a0", x, y, w, h);
  cairo_fill(cr);
  cairo_rectangle(cr, x, y + h - std::max(1.0, h * 0.06), w, std::max(1.0, h * 0.06));
  cairo_fill(cr);
}

// text X Y "TEXT" [font=] [size=] [bold=1] [color=PAINT] [outline=] [ow=] [shadow=]
//      [sx=] [sy=] [spacing=] [align=left|center|right] [valign=top|middle|baseline|bottom]
//      [value=EXPR]: "%d" in TEXT stands for the value (whole number)
void Text(DrawContext& ctx, const Statement& st) {
  std::string text = ctx.Word(st, 2);
  if (st.Has("value")) {
    const size_t at = text.find("%d");
    if (at != std::string::npos)
      text.replace(at, 2, std::to_string(static_cast<long long>(std::lround(ctx.OptNum(st, "value", 0)))));
  }
  DrawText(ctx.cr(), ctx.Num(st, 0), ctx.Num(st, 1), text, ctx.Text(st));
}

// The rim of a key top h high, and its face's height.
double CapRim(double h) { return std::max(1.0, h * 0.08); }
double CapFace(double h) { return h - 2.6 * CapRim(h); }

// The label's style on a key top h high: `t` made smaller where its letters would come
// nearer the face's edges than the rim is wide (a descender would touch them).
TextStyle CapLabel(cairo_t* cr, const std::string& label, TextStyle t, double h) {
  t.bold = true;
  const double room = CapFace(h) - 2 * CapRim(h) - t.heavy, ink = InkHeight(cr, label, t) - t.heavy;
  if (ink > room && room > 0) t.size *= room / ink;
  return t;
}

// A key top at (x, y, w, h) with its label in `t` centred on the face (see CapLabel); a size
// of 0 fits the label to the face's width.
void DrawKeycap(cairo_t* cr, double x, double y, double w, double h, const std::string& label, TextStyle t);

// keycap X Y W H "LABEL" [size=] [text options]: a key top with its label
void Keycap(DrawContext& ctx, const Statement& st) {
  TextStyle t = ctx.Text(st);
  if (!st.Has("color")) t.colour = "@key_text";
  if (!st.Has("size")) t.size = 0;
  DrawKeycap(ctx.cr(), ctx.Num(st, 0), ctx.Num(st, 1), ctx.Num(st, 2), ctx.Num(st, 3), ctx.Word(st, 4), t);
}

// keyline X Y H "[I][K] forward  [Space] dash" [text options] [capsize=] [capheavy=] [pad=]:
// key caps for the [bracketed] keys and text between them, left to right, all H high; the
// caps' letters are capsize high (an em), capheavy heavier than bold, with pad beside them
// inside the cap
void Keyline(DrawContext& ctx, const Statement& st) {
  cairo_t* cr = ctx.cr();
  double x = ctx.Num(st, 0);
  const double y = ctx.Num(st, 1), h = ctx.Num(st, 2);
  const std::string& line = ctx.Word(st, 3);
  TextStyle t = ctx.Text(st);
  if (!st.Has("size")) t.size = h * 0.8;
  t.valign = "middle";
  TextStyle capText;
  capText.font = t.font;
  capText.heavy = ctx.OptNum(st, "capheavy", 0);
  capText.size = ctx.OptNum(st, "capsize", h * 0.62);
  capText.bold = true;
  capText.colour = "@key_text";
  const double pad = ctx.OptNum(st, "pad", h * 0.25);
  for (size_t i = 0; i < line.size();) {
    if (line[i] == '[') {
      const size_t close = line.find(']', i);
      if (close == std::string::npos) throw Failure("keyline: '[' without ']'");
      const std::string label = line.substr(i + 1, close - i - 1);
      TextStyle drawn = CapLabel(cr, label, capText, h);
      const double w = std::max(h, MeasureText(cr, label, drawn) + 2 * pad);
      if (!st.Has("capsize")) drawn.size = 0;
      DrawKeycap(cr, x, y, w, h, label, drawn);
      x += w + h * 0.12;
      i = close + 1;
    } else {
      size_t next = line.find('[', i);
      if (next == std::string::npos) next = line.size();
      const std::string text = line.substr(i, next - i);
      x += DrawText(cr, x + h * 0.1, y + h / 2, text, t) + h * 0.22;
      i = next;
    }
  }
}

void DrawKeycap(cairo_t* cr, double x, double y, double w, double h, const std::string& label, TextStyle t) {
  const double r = h * 0.22;
  RoundedRect(cr, x, y, w, h, r, r);
  SetPaint(cr, "@key_edge", x, y, w, h);
  cairo_fill(cr);
  const double in = CapRim(h);
  RoundedRect(cr, x + in, y + in, w - 2 * in, CapFace(h), r * 0.8, r * 0.8);
  SetPaint(cr, "v(@key_hi,@key_lo)", x, y, w, h);
  cairo_fill(cr);
  size_t letters = 0;
  for (unsigned char c : label) letters += (c & 0xC0) != 0x80;
  if (t.size <= 0) t.size = std::min(h * 0.66, (w - 2 * in) / std::max<size_t>(1, letters) * 1.6);
  t = CapLabel(cr, label, t, h);
  t.align = "center";
  t.valign = "middle";
  DrawText(cr, x + w / 2, y + h / 2 - in * 0.3, label, t);
}

QMMEDIA_DRAW_OP("frame", Frame);
QMMEDIA_DRAW_OP("gauge", Gauge);
QMMEDIA_DRAW_OP("text", Text);
QMMEDIA_DRAW_OP("keycap", Keycap);
QMMEDIA_DRAW_OP("keyline", Keyline);

}  // namespace
}  // namespace qmmedia
