// Portraits of the draw language: "bust" draws a head-and-shoulders figure in the house
// style from a few parameters, in a box of SIZE pixels (laid out on a 256 grid).
#include <cmath>

#include "tools/qmmedia/draw.h"
#include "tools/qmmedia/generator.h"

namespace qmmedia {
namespace {

// The options of one bust statement, resolved once in BustOp and passed by const reference to each
// part function; `cr` is already translated, scaled and clipped, so every part draws on the 256
// grid.
struct Bust {
  cairo_t* cr;
  std::string skin, skinShade, hair, hairShade, eyes, outfit, outfitShade, trim, accent;
  std::string hairStyle, headgear, clothes, eyeShape, mouth;
  bool blush = false;
};

// Consumes the current path, so each shape must be built just before its Fill. SetPaint lays
// `paint` over the box x, y, w, h. When `line` is above 0, fill_preserve keeps the path so the
// same outline is stroked in the dark ink at that width with round joins. A `line` of 0 only
// fills.
void Fill(cairo_t* cr, const std::string& paint, double x, double y, double w, double h, double line = 0) {
  SetPaint(cr, paint, x, y, w, h);
  if (line > 0) {
    cairo_fill_preserve(cr);
    SetPaint(cr, "#1a1010:d0", x, y, w, h);
    cairo_set_line_width(cr, line);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
  } else {
    cairo_fill(cr);
  }
}

// One-letter path builders, so the 256-grid outlines below read as plain coordinate lists.
void M(cairo_t* cr, double x, double y) { cairo_move_to(cr, x, y); }
void L(cairo_t* cr, double x, double y) { cairo_line_to(cr, x, y); }
void C(cairo_t* cr, double a, double b, double c, double d, double e, double f) { cairo_curve_to(cr, a, b, c, d, e, f); }

// This is drawn first, so the head and shoulders cover it. Only "long" and "bob" put hair behind
// the head; every other style draws nothing here.
void BackHair(const Bust& b) {
  cairo_t* cr = b.cr;
  const std::string paint = "v(" + b.hair + "," + b.hairShade + ")";
  if (b.hairStyle == "long") {
    // The long hair runs down to y 256, the bottom edge of the grid, and relies on BustOp's clip.
    M(cr, 62, 100); C(cr, 50, 170, 40, 230, 30, 256); L(cr, 226, 256); C(cr, 216, 230, 206, 170, 194, 100);
    C(cr, 190, 40, 66, 40, 62, 100);
    Fill(cr, paint, 30, 40, 196, 216, 3);
  } else if (b.hairStyle == "bob") {
    M(cr, 60, 100); C(cr, 52, 150, 56, 180, 70, 196); L(cr, 186, 196); C(cr, 200, 180, 204, 150, 196, 100);
    C(cr, 192, 40, 64, 40, 60, 100);
    Fill(cr, paint, 52, 40, 152, 156, 3);
  }
}

// The neck spans y 170–212 and the shoulders start at y 198, so the neck is drawn first and the
// chest covers its lower end. Any clothes value other than armor, gi or robe falls to the dress
// branch.
void Clothes(const Bust& b) {
  cairo_t* cr = b.cr;
  const std::string paint = "v(" + b.outfit + "," + b.outfitShade + ")";
  // Neck.
  M(cr, 108, 170); L(cr, 108, 212); L(cr, 148, 212); L(cr, 148, 170); cairo_close_path(cr);
  // This paint lists skinShade before skin, the reverse of the order used for the head.
  Fill(cr, "v(" + b.skinShade + "," + b.skin + ")", 108, 170, 40, 42, 2.5);
  // Shoulders and chest.
  M(cr, 16, 256); C(cr, 20, 220, 40, 204, 90, 198); L(cr, 128, 226); L(cr, 166, 198);
  C(cr, 216, 204, 236, 220, 240, 256); cairo_close_path(cr);
  Fill(cr, paint, 16, 198, 224, 58, 3);
  if (b.clothes == "armor") {
    // Pauldrons and a breastplate rim.
    for (int side = -1; side <= 1; side += 2) {
      // Side -1 and +1 put the pauldron centres at x 44 and x 212.
      const double cx = 128 + side * 84;
      // The unit arc is added under a temporary translate and scale, giving a 44×26 ellipse. Cairo
      // keeps path points in device space, so after the restore the ellipse keeps its shape, while
      // the outline stroke in Fill uses the untransformed width.
      cairo_save(cr);
      cairo_translate(cr, cx, 222);
      cairo_scale(cr, 44, 26);
      cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
      cairo_restore(cr);
      // The box, x from cx-44 to cx+44 and y 196–248, roughly bounds the ellipse.
      Fill(cr, "v(#f4f8ff," + b.outfit + "," + b.outfitShade + ")", cx - 44, 196, 88, 52, 3);
    }
    // The open V is stroked in the trim colour, not filled.
    M(cr, 90, 200); L(cr, 128, 232); L(cr, 166, 200);
    SetColour(cr, ParseColour(b.trim));
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    // A scarf at the throat.
    M(cr, 100, 196); C(cr, 110, 214, 146, 214, 156, 196); L(cr, 150, 220); C(cr, 138, 230, 118, 230, 106, 220);
    cairo_close_path(cr);
    Fill(cr, "v(" + b.accent + ",#801010)", 100, 196, 56, 34, 2.5);
  } else if (b.clothes == "gi") {
    // Crossed lapels over a bare throat, a dark undershirt in the V.
    M(cr, 92, 198); L(cr, 128, 250); L(cr, 164, 198); L(cr, 150, 196); L(cr, 128, 230); L(cr, 106, 196); cairo_close_path(cr);
    // With `line` at 0, the skin in the V has no outline.
    Fill(cr, "v(" + b.skin + "," + b.skinShade + ")", 92, 196, 72, 54, 0);
    // The two move_to calls start separate subpaths, so one stroke draws both lapels, which cross
    // near x 128.
    M(cr, 86, 200); L(cr, 132, 256); M(cr, 170, 200); L(cr, 124, 256);
    SetColour(cr, ParseColour(b.trim));
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
  } else if (b.clothes == "robe") {
    // A high collar with a clasp.
    M(cr, 78, 204); C(cr, 90, 176, 166, 176, 178, 204); L(cr, 160, 226); L(cr, 128, 212); L(cr, 96, 226); cairo_close_path(cr);
    Fill(cr, "v(" + b.outfit + "," + b.outfitShade + ")", 78, 176, 100, 50, 3);
    M(cr, 128, 212); L(cr, 128, 256);
    SetColour(cr, ParseColour(b.trim));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    // The collar stroke just cleared the path, so this arc starts with no current point and no
    // line joins it to earlier shapes.
    cairo_arc(cr, 128, 218, 9, 0, 2 * M_PI);
    Fill(cr, "r(#ffffff," + b.accent + ")", 119, 209, 18, 18, 2);
  } else {  // dress: a round white collar with a bow
    // Dress is the default branch.
    M(cr, 84, 202); C(cr, 96, 232, 120, 236, 128, 222); C(cr, 136, 236, 160, 232, 172, 202);
    C(cr, 150, 196, 106, 196, 84, 202); cairo_close_path(cr);
    Fill(cr, "v(#ffffff,#dce4ee)", 84, 196, 88, 40, 2.5);
    // The two bow loops share the knot point (128,222) and are closed subpaths of one path, so a
    // single Fill paints and outlines both.
    M(cr, 128, 222); L(cr, 108, 210); L(cr, 108, 236); cairo_close_path(cr);
    M(cr, 128, 222); L(cr, 148, 210); L(cr, 148, 236); cairo_close_path(cr);
    Fill(cr, b.accent, 108, 210, 40, 26, 2);
  }
}

// The ears are drawn before the face oval. Their centres, 128±56 (x 72 and x 184), sit on the
// oval's side points, so the face covers their inner halves.
void Head(const Bust& b) {
  cairo_t* cr = b.cr;
  // Ears.
  for (int side = -1; side <= 1; side += 2) {
    cairo_save(cr);
    cairo_translate(cr, 128 + side * 56, 124);
    cairo_scale(cr, 10, 16);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    Fill(cr, b.skin, 0, 0, 1, 1, 2.5);
  }
  M(cr, 72, 100); C(cr, 70, 150, 96, 184, 128, 192); C(cr, 160, 184, 186, 150, 184, 100);
  C(cr, 182, 50, 74, 50, 72, 100); cairo_close_path(cr);
  // The face oval spans x 72–184 and y about 60–192, which matches the box given for its paint.
  Fill(cr, "v(" + b.skin + "," + b.skin + "," + b.skinShade + ")", 72, 60, 112, 132, 3);
}

// The eye height `eh` is 15 for "sharp", 19 for "gentle" and 21 for anything else, "round" being
// the default. The iris, highlight, lid and brow positions are all scaled from it.
void Face(const Bust& b) {
  cairo_t* cr = b.cr;
  const bool sharp = b.eyeShape == "sharp", gentle = b.eyeShape == "gentle";
  const double eh = sharp ? 15 : gentle ? 19 : 21;
  for (int side = -1; side <= 1; side += 2) {
    // The eye centres are at x 103 and x 153, y 130.
    const double cx = 128 + side * 25, cy = 130;
    // White.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 14, eh);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    Fill(cr, "#ffffff", 0, 0, 1, 1);
    // Iris, pupil and light.
    cairo_save(cr);
    // The iris moves 1.5 toward the face's middle line on each side. Its half-height is 0.85·eh,
    // for example 17.85 for round eyes.
    cairo_translate(cr, cx + side * -1.5, cy + 2);
    cairo_scale(cr, 10, eh * 0.85);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    Fill(cr, "v(#000000," + b.eyes + "," + b.eyes + ")", cx - 10, cy - eh, 20, eh * 2);
    cairo_arc(cr, cx + side * -1.5, cy + 3, 4.5, 0, 2 * M_PI);
    Fill(cr, "#100808", 0, 0, 1, 1);
    // The highlight offset is +3 for both eyes, not mirrored, so both eyes catch light from the
    // same side.
    cairo_arc(cr, cx + 3, cy - eh * 0.35, 3.6, 0, 2 * M_PI);
    Fill(cr, "#ffffff", 0, 0, 1, 1);
    // Upper lid, thick.
    M(cr, cx - 16 * side, cy - eh * 0.55 + (sharp ? -2 : 4));
    C(cr, cx - 8 * side, cy - eh - 3, cx + 8 * side, cy - eh - 3, cx + 17 * side, cy - eh * 0.3 + (sharp ? -6 : 0));
    SetColour(cr, ParseColour("#1c1010"));
    cairo_set_line_width(cr, 5.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // Brow.
    const double by = cy - eh - 14;
    if (sharp) {
      M(cr, cx - 14 * side, by - 6); L(cr, cx + 16 * side, by + 4);
    } else {
      M(cr, cx - 14 * side, by + 1); C(cr, cx - 4 * side, by - 5, cx + 8 * side, by - 5, cx + 15 * side, by);
    }
    SetColour(cr, ParseColour(b.hairShade));
    cairo_set_line_width(cr, 4.5);
    cairo_stroke(cr);
  }
  // Translucent 24×12 ellipses centred at x 92 and x 164, y 156, drawn after the eyes.
  if (b.blush) {
    for (int side = -1; side <= 1; side += 2) {
      cairo_save(cr);
      cairo_translate(cr, 128 + side * 36, 156);
      cairo_scale(cr, 12, 6);
      cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
      cairo_restore(cr);
      Fill(cr, "#ff7080:60", 0, 0, 1, 1);
    }
  }
  // Nose and mouth.
  M(cr, 130, 150); L(cr, 126, 158);
  SetColour(cr, ParseColour(b.skinShade));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // "grin" is a closed filled shape, "smile" a stroked curve, and any other value, "calm" by
  // default, a nearly flat stroke.
  if (b.mouth == "grin") {
    M(cr, 110, 168); C(cr, 118, 182, 140, 182, 148, 166); cairo_close_path(cr);
    Fill(cr, "v(#ffffff,#f0d0d0)", 110, 166, 38, 16, 2.5);
  } else if (b.mouth == "smile") {
    M(cr, 114, 170); C(cr, 122, 178, 136, 178, 144, 170);
    SetColour(cr, ParseColour("#7a2820"));
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
  } else {
    M(cr, 118, 172); L(cr, 138, 171);
    SetColour(cr, ParseColour("#7a2820"));
    cairo_set_line_width(cr, 3.2);
    cairo_stroke(cr);
  }
}

// Drawn after the face so the bangs overlap the forehead. Only "spiky" and "short" have their own
// shapes; long, bob and any other value get the parted bangs.
void FrontHair(const Bust& b) {
  cairo_t* cr = b.cr;
  const std::string paint = "v(" + b.hair + "," + b.hair + "," + b.hairShade + ")";
  if (b.hairStyle == "spiky") {
    M(cr, 64, 116);
    // The points alternate between tips and notches from left to right after the start at
    // (64,116). The path then comes back along the hairline from right to left.
    const double spikes[][2] = {{50, 70}, {78, 84}, {72, 30}, {104, 62}, {118, 12}, {134, 56},
                                {166, 20}, {164, 66}, {204, 46}, {184, 88}, {206, 96}};
    for (const auto& s : spikes) L(cr, s[0], s[1]);
    L(cr, 192, 118); C(cr, 176, 96, 160, 96, 150, 104); L(cr, 140, 88); L(cr, 124, 104); L(cr, 108, 90);
    L(cr, 96, 108); C(cr, 84, 100, 72, 104, 64, 116);
    cairo_close_path(cr);
    Fill(cr, paint, 50, 12, 156, 106, 3);
  } else if (b.hairStyle == "short") {
    // Swept to one side, locks pointing down the forehead and sideburns past the ears.
    M(cr, 64, 140); C(cr, 50, 60, 96, 30, 136, 34); C(cr, 184, 36, 206, 80, 192, 140);
    L(cr, 184, 112); L(cr, 174, 124); L(cr, 170, 96); L(cr, 152, 126); L(cr, 146, 96); L(cr, 124, 124);
    L(cr, 120, 94); L(cr, 98, 118); L(cr, 100, 96); L(cr, 80, 112); L(cr, 72, 124);
    cairo_close_path(cr);
    Fill(cr, paint, 50, 30, 156, 110, 3);
  } else {  // long, bob: straight bangs parted a little off the middle
    M(cr, 66, 128); C(cr, 58, 60, 100, 36, 128, 38); C(cr, 160, 36, 200, 60, 190, 128);
    C(cr, 184, 110, 180, 100, 176, 96); L(cr, 164, 112); L(cr, 156, 92); L(cr, 140, 108); L(cr, 132, 88);
    L(cr, 116, 108); L(cr, 108, 90); L(cr, 94, 110); L(cr, 86, 96); C(cr, 76, 106, 70, 116, 66, 128);
    cairo_close_path(cr);
    Fill(cr, paint, 58, 36, 140, 92, 3);
  }
  // A shine across the crown.
  M(cr, 96, 58); C(cr, 116, 48, 146, 48, 164, 58);
  SetColour(cr, ParseColour("#ffffff:50"));
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
}

// Drawn after the front hair so it sits on top. "none" and any unlisted value draw nothing.
void Headgear(const Bust& b) {
  cairo_t* cr = b.cr;
  if (b.headgear == "headband") {
    M(cr, 68, 92); C(cr, 100, 80, 156, 80, 188, 92); L(cr, 188, 106); C(cr, 156, 94, 100, 94, 68, 106);
    cairo_close_path(cr);
    Fill(cr, "v(" + b.accent + ",#801010)", 68, 80, 120, 26, 2.5);
    // Loose ends flying right.
    M(cr, 186, 96); C(cr, 210, 92, 226, 100, 244, 88); L(cr, 240, 104); C(cr, 222, 112, 206, 106, 188, 106);
    cairo_close_path(cr);
    M(cr, 186, 102); C(cr, 206, 112, 222, 128, 238, 126); L(cr, 230, 138); C(cr, 214, 136, 200, 122, 186, 108);
    cairo_close_path(cr);
    Fill(cr, "v(" + b.accent + ",#801010)", 186, 88, 58, 50, 2.5);
  } else if (b.headgear == "circlet") {
    // The same curve is stroked twice: first 8 wide in dark, then 5 wide in the frame paint, which
    // leaves a 1.5-unit dark rim on each side. A stroke consumes the path, so the curve is built
    // again before the second stroke.
    M(cr, 70, 96); C(cr, 100, 82, 156, 82, 186, 96);
    SetColour(cr, ParseColour("#1a1010"));
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    M(cr, 70, 96); C(cr, 100, 82, 156, 82, 186, 96);
    SetPaint(cr, "h(@frame_lo,@frame_hi,@frame_mid)", 70, 82, 116, 14);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    M(cr, 128, 76); L(cr, 138, 86); L(cr, 128, 98); L(cr, 118, 86); cairo_close_path(cr);
    Fill(cr, "r(#ffffff," + b.accent + ")", 118, 76, 20, 22, 2);
  } else if (b.headgear == "hat") {
    // A tall pointed hat with a wide brim and a band.
    M(cr, 60, 80); C(cr, 84, 60, 100, 20, 150, 2); C(cr, 180, -6, 210, 20, 232, 34); C(cr, 200, 30, 178, 40, 172, 80);
    cairo_close_path(cr);
    Fill(cr, "v(" + b.outfit + "," + b.outfitShade + ")", 60, 0, 172, 80, 3);
    cairo_save(cr);
    cairo_translate(cr, 126, 86);
    cairo_scale(cr, 96, 20);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    Fill(cr, "v(" + b.outfit + "," + b.outfitShade + ")", 30, 66, 192, 40, 3);
    M(cr, 70, 78); C(cr, 100, 66, 150, 66, 176, 76); L(cr, 174, 88); C(cr, 150, 78, 100, 78, 72, 90);
    cairo_close_path(cr);
    Fill(cr, "v(@frame_hi,@frame_mid,@frame_lo)", 70, 66, 106, 24, 2);
    M(cr, 152, 40); L(cr, 158, 52); L(cr, 170, 54); L(cr, 160, 62); L(cr, 164, 74); L(cr, 152, 66); L(cr, 140, 74);
    L(cr, 144, 62); L(cr, 134, 54); L(cr, 146, 52); cairo_close_path(cr);
    Fill(cr, "r(#ffffff,@accent)", 134, 40, 36, 34, 1.5);
  } else if (b.headgear == "ribbon") {
    // The two loops are mirrored about x 168, on the right of the head. The knot circle is drawn
    // after both so it covers their meeting point.
    for (int side = -1; side <= 1; side += 2) {
      M(cr, 168, 60); L(cr, 168 + side * 26, 44); L(cr, 168 + side * 24, 78); cairo_close_path(cr);
      Fill(cr, "v(" + b.accent + ",#a01848)", 140, 44, 56, 34, 2.5);
    }
    cairo_arc(cr, 168, 61, 7, 0, 2 * M_PI);
    Fill(cr, b.accent, 161, 54, 14, 14, 2);
  }
}

// Only "long" hair has these locks. They are drawn after the clothes so they fall over the
// shoulders, and before the head.
void Ponytail(const Bust& b) {
  if (b.hairStyle != "long") return;
  cairo_t* cr = b.cr;
  // Locks falling in front of the shoulders.
  for (int side = -1; side <= 1; side += 2) {
    // The locks stay between about 48 and 70 units out from the middle line, x 58–80 on the left
    // and x 176–198 on the right.
    M(cr, 128 + side * 58, 110); C(cr, 128 + side * 66, 160, 128 + side * 60, 200, 128 + side * 70, 240);
    L(cr, 128 + side * 52, 236); C(cr, 128 + side * 46, 190, 128 + side * 52, 150, 128 + side * 48, 118);
    cairo_close_path(cr);
    Fill(cr, "v(" + b.hair + "," + b.hairShade + ")", 60, 110, 140, 130, 3);
  }
}

// bust X Y SIZE skin= hair= eyes= outfit= trim= accent= hairstyle=short|spiky|long|bob
//      headgear=none|circlet|headband|hat|ribbon clothes=armor|gi|robe|dress
//      eyeshape=sharp|round|gentle mouth=calm|smile|grin blush=1 weapon=none|sword
void BustOp(DrawContext& ctx, const Statement& st) {
  cairo_t* cr = ctx.cr();
  // The part functions draw on a 256 grid scaled by size/256. For example, SIZE 64 draws at a
  // quarter scale, so grid point (128,128) lands at (x+32, y+32).
  const double x = ctx.Num(st, 0), y = ctx.Num(st, 1), size = ctx.Num(st, 2);
  Bust b;
  b.cr = cr;
  // Each option falls back to a default, so a bare "bust X Y SIZE" still draws a complete figure.
  b.skin = ctx.Opt(st, "skin", "#ffe0c8");
  b.skinShade = ctx.Opt(st, "skinshade", "#e0a888");
  b.hair = ctx.Opt(st, "hair", "#40302a");
  b.hairShade = ctx.Opt(st, "hairshade", "#1a1210");
  b.eyes = ctx.Opt(st, "eyes", "#3060a0");
  b.outfit = ctx.Opt(st, "outfit", "#4060a0");
  b.outfitShade = ctx.Opt(st, "outfitshade", "#182040");
  b.trim = ctx.Opt(st, "trim", "@frame_mid");
  b.accent = ctx.Opt(st, "accent", "@accent_red");
  b.hairStyle = ctx.Opt(st, "hairstyle", "short");
  b.headgear = ctx.Opt(st, "headgear", "none");
  b.clothes = ctx.Opt(st, "clothes", "armor");
  b.eyeShape = ctx.Opt(st, "eyeshape", "round");
  b.mouth = ctx.Opt(st, "mouth", "calm");
  // Any non-zero number turns the blush on.
  b.blush = ctx.OptNum(st, "blush", 0) != 0;
  // The clip to the 256 box keeps parts that reach its edges, such as the long hair to y 256 and
  // the headband ends to x 244, inside the portrait. The final restore undoes the transform and
  // the clip.
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, size / 256, size / 256);
  cairo_rectangle(cr, 0, 0, 256, 256);
  cairo_clip(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // The paint order runs back to front: back hair, sword, clothes, ponytail locks, head, face,
  // front hair, headgear. Each later part covers the earlier ones.
  BackHair(b);
  // The weapon is read straight from the statement, not stored in Bust. It is drawn before the
  // clothes so the shoulder covers the foot of the grip.
  if (ctx.Opt(st, "weapon", "none") == "sword") {
    // A sword hilt over the right shoulder: grip, cross-guard and pommel.
    M(cr, 198, 200); L(cr, 218, 100); L(cr, 230, 103); L(cr, 210, 203); cairo_close_path(cr);
    Fill(cr, "h(#5a3418,#9a6a38,#5a3418)", 198, 100, 32, 103, 2.5);
    M(cr, 186, 160); L(cr, 246, 176); L(cr, 242, 189); L(cr, 182, 173); cairo_close_path(cr);
    Fill(cr, "v(@frame_hi,@frame_mid,@frame_lo)", 182, 160, 64, 29, 2.5);
    cairo_arc(cr, 225, 94, 10, 0, 2 * M_PI);
    Fill(cr, "r(#ffffff,@frame_mid,@frame_lo)", 215, 84, 20, 20, 2.5);
  }
  Clothes(b);
  Ponytail(b);
  Head(b);
  Face(b);
  FrontHair(b);
  Headgear(b);
  cairo_restore(cr);
}

QMMEDIA_DRAW_OP("bust", BustOp);

}  // namespace
}  // namespace qmmedia
