// Shapes and transforms of the draw language.
#include <cctype>
#include <cmath>
#include <sstream>

#include "tools/qmmedia/draw.h"
#include "tools/qmmedia/generator.h"

namespace qmmedia {
namespace {

// Fills the target with the paint named by the first word. The SOURCE operator replaces pixels,
// alpha included, instead of blending over them. The save and restore keep that operator from
// applying to later statements.
void Clear(DrawContext& ctx, const Statement& st) {
  cairo_t* cr = ctx.cr();
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_surface_t* s = cairo_get_target(cr);
  // The box handed to SetPaint is the surface's full size in pixels.
  const double w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  SetPaint(cr, ctx.Word(st, 0), 0, 0, w, h);
  cairo_paint(cr);
  cairo_restore(cr);
}

// rect X Y W H [r=R] [ry=R] fill= stroke= lw=
void Rect(DrawContext& ctx, const Statement& st) {
  const double x = ctx.Num(st, 0), y = ctx.Num(st, 1), w = ctx.Num(st, 2), h = ctx.Num(st, 3);
  const double r = ctx.OptNum(st, "r", 0);
  // ry defaults to r, so a single r gives round corners.
  RoundedRect(ctx.cr(), x, y, w, h, r, ctx.OptNum(st, "ry", r));
  PaintShape(ctx, st, x, y, w, h);
}

// ellipse CX CY RX RY
void Ellipse(DrawContext& ctx, const Statement& st) {
  const double cx = ctx.Num(st, 0), cy = ctx.Num(st, 1), rx = ctx.Num(st, 2), ry = ctx.Num(st, 3);
  cairo_t* cr = ctx.cr();
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // Radii are floored at 1e-3 so the scale never makes the matrix singular, which would put cairo
  // into an error state.
  cairo_scale(cr, std::max(rx, 1e-3), std::max(ry, 1e-3));
  cairo_new_sub_path(cr);
  // The unit circle drawn under the scale becomes the ellipse. Cairo keeps the path in device
  // space, so the restore drops the transform but keeps the shape.
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  PaintShape(ctx, st, cx - rx, cy - ry, 2 * rx, 2 * ry);
}

// path "M x y L x y C x1 y1 x2 y2 x y Q x1 y1 x y Z" (absolute; numbers may be expressions)
void Path(DrawContext& ctx, const Statement& st) {
  cairo_t* cr = ctx.cr();
  std::string d = ctx.Word(st, 0);
  // Commas become spaces, so "M 1,2" and "M 1 2" give the same tokens.
  for (char& c : d)
    if (c == ',') c = ' ';
  std::istringstream in(d);
  std::vector<std::string> tokens;
  for (std::string t; in >> t;) tokens.push_back(t);
  size_t i = 0;
  // Each call evaluates the next token as an expression against the recipe variables, and throws
  // when a command runs out of numbers.
  auto num = [&]() {
    if (i >= tokens.size()) throw Failure("path ends early");
    return Evaluate(tokens[i++], ctx.vars());
  };
  char cmd = 0;
  double cx = 0, cy = 0;
  cairo_new_path(cr);
  while (i < tokens.size()) {
    // A one-letter alphabetic token starts a new command, except W and H, which are picture-size
    // variables and must be read as numbers. Any other token repeats the last command, so "L 0 0
    // 10 10" draws two lines.
    if (tokens[i].size() == 1 && std::isalpha(static_cast<unsigned char>(tokens[i][0])) &&
        tokens[i] != "W" && tokens[i] != "H")
      cmd = tokens[i++][0];
    switch (cmd) {
      // After a move, further coordinate pairs draw lines.
      case 'M': cx = num(); cy = num(); cairo_move_to(cr, cx, cy); cmd = 'L'; break;
      case 'L': cx = num(); cy = num(); cairo_line_to(cr, cx, cy); break;
      case 'C': {
        double a = num(), b = num(), c = num(), e = num();
        cx = num(); cy = num();
        cairo_curve_to(cr, a, b, c, e, cx, cy);
        break;
      }
      case 'Q': {
        double qx = num(), qy = num(), x = num(), y = num();
        // The quadratic is raised to a cubic whose control points lie two thirds of the way from
        // each end toward Q's control point. From (0,0) with control (3,3) to (6,0), the cubic's
        // controls are (2,2) and (4,2).
        cairo_curve_to(cr, cx + 2.0 / 3 * (qx - cx), cy + 2.0 / 3 * (qy - cy), x + 2.0 / 3 * (qx - x),
                       y + 2.0 / 3 * (qy - y), x, y);
        cx = x; cy = y;
        break;
      }
      // Closing resets the command, so numbers after Z with no new letter reach the default branch
      // and throw.
      case 'Z': cairo_close_path(cr); cmd = 0; break;
      default: throw Failure("path: unknown command near '" + (i < tokens.size() ? tokens[i] : "") + "'");
    }
  }
  double x1, y1, x2, y2;
  // The path's extents become the box given to PaintShape.
  cairo_path_extents(cr, &x1, &y1, &x2, &y2);
  PaintShape(ctx, st, x1, y1, x2 - x1, y2 - y1);
}

// line X1 Y1 X2 Y2 stroke= lw= cap=
void Line(DrawContext& ctx, const Statement& st) {
  const double x1 = ctx.Num(st, 0), y1 = ctx.Num(st, 1), x2 = ctx.Num(st, 2), y2 = ctx.Num(st, 3);
  cairo_move_to(ctx.cr(), x1, y1);
  cairo_line_to(ctx.cr(), x2, y2);
  // The box is the segment's bounding box, which is zero wide or zero high for an axis-aligned
  // line.
  PaintShape(ctx, st, std::min(x1, x2), std::min(y1, y2), std::fabs(x2 - x1), std::fabs(y2 - y1));
}

// glow CX CY R COLOUR: a soft round light fading to nothing
void Glow(DrawContext& ctx, const Statement& st) {
  const double cx = ctx.Num(st, 0), cy = ctx.Num(st, 1), r = ctx.Num(st, 2);
  Rgba c = ParseColour(ctx.Word(st, 3));
  // The colour is full at the centre, at 45% of its alpha at 40% of the radius, and clear at the
  // rim.
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, c.a);
  cairo_pattern_add_color_stop_rgba(p, 0.4, c.r, c.g, c.b, c.a * 0.45);
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
  cairo_set_source(ctx.cr(), p);
  cairo_arc(ctx.cr(), cx, cy, r, 0, 2 * M_PI);
  cairo_fill(ctx.cr());
  // The pattern can be released once the fill is done, because the context holds its own reference
  // while the pattern is the source.
  cairo_pattern_destroy(p);
}

// arrow X Y W H [dir=right|left|up|down]: a pointer filling the box
void Arrow(DrawContext& ctx, const Statement& st) {
  const double x = ctx.Num(st, 0), y = ctx.Num(st, 1), w = ctx.Num(st, 2), h = ctx.Num(st, 3);
  const std::string dir = ctx.Opt(st, "dir", "right");
  const double notch = ctx.OptNum(st, "notch", 0.25);
  cairo_t* cr = ctx.cr();
  cairo_save(cr);
  // The arrow is built pointing right around the box centre and then rotated. For up and down its
  // length runs along h, so len and wid swap.
  cairo_translate(cr, x + w / 2, y + h / 2);
  double len = w, wid = h;
  if (dir == "left") cairo_rotate(cr, M_PI);
  if (dir == "up") { cairo_rotate(cr, -M_PI / 2); len = h; wid = w; }
  if (dir == "down") { cairo_rotate(cr, M_PI / 2); len = h; wid = w; }
  // With w=40, h=20 and notch 0.25, relative to the centre: tip (20,0), back corners (-20,±10),
  // notch (-10,0).
  cairo_move_to(cr, len / 2, 0);
  cairo_line_to(cr, -len / 2, -wid / 2);
  cairo_line_to(cr, -len / 2 + len * notch, 0);
  cairo_line_to(cr, -len / 2, wid / 2);
  cairo_close_path(cr);
  cairo_restore(cr);
  PaintShape(ctx, st, x, y, w, h);
}

// star CX CY R [points=4] [inner=0.3]: a pointed sparkle
void Star(DrawContext& ctx, const Statement& st) {
  const double cx = ctx.Num(st, 0), cy = ctx.Num(st, 1), r = ctx.Num(st, 2);
  const int n = static_cast<int>(ctx.OptNum(st, "points", 4));
  const double inner = ctx.OptNum(st, "inner", 0.3), turn = ctx.OptNum(st, "turn", 0) * M_PI / 180;
  cairo_t* cr = ctx.cr();
  // The 2n corners alternate between r and r*inner, π/n apart. The first sits at the top, turned
  // by `turn` degrees. With 4 points the corners are 45° apart, giving tips at the top, right,
  // bottom and left.
  for (int k = 0; k < 2 * n; ++k) {
    const double a = turn - M_PI / 2 + k * M_PI / n, rr = k % 2 ? r * inner : r;
    if (k == 0) cairo_move_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    else cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
  }
  cairo_close_path(cr);
  PaintShape(ctx, st, cx - r, cy - r, 2 * r, 2 * r);
}

// push and pop are cairo's save and restore, so a pop undoes the transforms, clips and operator
// set since its push.
void Push(DrawContext& ctx, const Statement&) { cairo_save(ctx.cr()); }
void Pop(DrawContext& ctx, const Statement&) { cairo_restore(ctx.cr()); }
void Translate(DrawContext& ctx, const Statement& st) { cairo_translate(ctx.cr(), ctx.Num(st, 0), ctx.Num(st, 1)); }
void Scale(DrawContext& ctx, const Statement& st) {
  const double sx = ctx.Num(st, 0);
  // words[0] is the op name, so a single argument scales both axes alike.
  cairo_scale(ctx.cr(), sx, st.words.size() > 2 ? ctx.Num(st, 1) : sx);
}
void Rotate(DrawContext& ctx, const Statement& st) { cairo_rotate(ctx.cr(), ctx.Num(st, 0) * M_PI / 180); }
// clip X Y W H [r=]: later drawing stays inside the box (until pop)
void Clip(DrawContext& ctx, const Statement& st) {
  const double r = ctx.OptNum(st, "r", 0);
  RoundedRect(ctx.cr(), ctx.Num(st, 0), ctx.Num(st, 1), ctx.Num(st, 2), ctx.Num(st, 3), r, ctx.OptNum(st, "ry", r));
  // The clip intersects any earlier clip and consumes the path. Only a pop widens it again.
  cairo_clip(ctx.cr());
}
// opacity A ... end: not a block; "group" pushes a layer, "ungroup A" lays it down at alpha A
void Group(DrawContext& ctx, const Statement&) { cairo_push_group(ctx.cr()); }
void Ungroup(DrawContext& ctx, const Statement& st) {
  // The layer opened by group becomes the source and is painted at the given alpha. With no
  // argument it is painted opaque.
  cairo_pop_group_to_source(ctx.cr());
  cairo_paint_with_alpha(ctx.cr(), st.words.size() > 1 ? ctx.Num(st, 0) : 1.0);
}
// erase: later shapes cut holes (until pop)
void Erase(DrawContext& ctx, const Statement&) { cairo_set_operator(ctx.cr(), CAIRO_OPERATOR_DEST_OUT); }

// Each line binds a statement word to the function that draws it.
QMMEDIA_DRAW_OP("clear", Clear);
QMMEDIA_DRAW_OP("rect", Rect);
QMMEDIA_DRAW_OP("ellipse", Ellipse);
QMMEDIA_DRAW_OP("path", Path);
QMMEDIA_DRAW_OP("line", Line);
QMMEDIA_DRAW_OP("glow", Glow);
QMMEDIA_DRAW_OP("arrow", Arrow);
QMMEDIA_DRAW_OP("star", Star);
QMMEDIA_DRAW_OP("push", Push);
QMMEDIA_DRAW_OP("pop", Pop);
QMMEDIA_DRAW_OP("translate", Translate);
QMMEDIA_DRAW_OP("scale", Scale);
QMMEDIA_DRAW_OP("rotate", Rotate);
QMMEDIA_DRAW_OP("clip", Clip);
QMMEDIA_DRAW_OP("group", Group);
QMMEDIA_DRAW_OP("ungroup", Ungroup);
QMMEDIA_DRAW_OP("erase", Erase);

}  // namespace
}  // namespace qmmedia
