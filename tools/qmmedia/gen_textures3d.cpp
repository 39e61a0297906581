// Generator "texture3d": the dungeon's model textures, drawn texel by texel from a
// pattern and its parameters (content/media/textures3d/*.txt, one `key value` a line):
//   pattern  blocks | planks | steps | glowband | runedisc | energy | lockplate
//   base, dark, light, glow   colours (#rrggbb)
//   rows, cols, seed, noise, bands   numbers
// Every pattern tiles: its left edge meets its right and its top its bottom.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>

#include "tools/qmmedia/generator.h"
#include "tools/qmmedia/picture.h"
#include "tools/qmmedia/recipe.h"
#include "tools/qmmedia/style.h"

namespace qmmedia {
namespace {

constexpr double kPi = 3.14159265358979323846;

// A straight, not premultiplied, colour with channels meant to lie in 0..1. RunTexture3d
// premultiplies when it writes the pixels.
struct Colour {
  double r = 0, g = 0, b = 0, a = 1;
};

// t is clamped, so a mix out of range stops at one of the two colours.
Colour Mix(const Colour& x, const Colour& y, double t) {
  t = std::clamp(t, 0.0, 1.0);
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

// Alpha is left unchanged.
Colour Scale(const Colour& c, double f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// An integer hash of a lattice point and a seed; the unsigned arithmetic wraps.
std::uint32_t Hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
  std::uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

// The hash's low 24 bits, scaled to [0, 1].
double Rand(int x, int y, int seed) {
  return (Hash(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), static_cast<std::uint32_t>(seed)) & 0xFFFFFF) /
         16777215.0;
}

// Value noise of `cells` cells across the picture, wrapping at its edges.
double Noise(double u, double v, int cells, int seed) {
  // Bilinear value noise with smoothstep weights.
  double x = u * cells, y = v * cells;
  int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  double fx = x - x0, fy = y - y0;
  fx = fx * fx * (3 - 2 * fx);
  fy = fy * fy * (3 - 2 * fy);
  // Lattice indices wrap modulo cells, with a double modulo for negatives. So u=0 and u=1 meet the
  // same values, and the noise tiles.
  auto at = [&](int i, int j) { return Rand(((i % cells) + cells) % cells, ((j % cells) + cells) % cells, seed); };
  double a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * fx;
  double b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * fx;
  return a + (b - a) * fy;
}

double Fractal(double u, double v, int seed) {
  // Three octaves at 4, 16 and 64 cells, weighted to sum to 1. The result stays in [0,1], and
  // since each octave wraps, it tiles too.
  return 0.5 * Noise(u, v, 4, seed) + 0.3 * Noise(u, v, 16, seed + 1) + 0.2 * Noise(u, v, 64, seed + 2);
}

// Pattern parameters as strings. Recipe lines fill them, and the row's arguments override them.
struct Params {
  std::map<std::string, std::string> values;
  std::string Word(const std::string& k, const std::string& fallback) const {
    auto it = values.find(k);
    return it == values.end() ? fallback : it->second;
  }
  double Num(const std::string& k, double fallback) const {
    auto it = values.find(k);
    // Numbers are expressions evaluated with no variables.
    return it == values.end() ? fallback : Evaluate(it->second, {});
  }
  Colour Col(const std::string& k, const std::string& fallback) const {
    Rgba c = ParseColour(Word(k, fallback));
    return {c.r, c.g, c.b, c.a};
  }
};

// Stone blocks in staggered rows with dark mortar; each block its own shade.
Colour Blocks(double u, double v, const Params& p) {
  const int rows = static_cast<int>(p.Num("rows", 4)), cols = static_cast<int>(p.Num("cols", 2));
  const int seed = static_cast<int>(p.Num("seed", 1));
  double y = v * rows;
  int row = static_cast<int>(std::floor(y));
  // Odd rows shift by half a block.
  double x = u * cols + (row % 2 ? 0.5 : 0.0);
  int col = static_cast<int>(std::floor(x));
  double fx = x - col, fy = y - row;
  // edge is the distance to the nearest joint, in row heights. With rows 4 and cols 2 a block is
  // two row heights wide, so fx is scaled by 2.
  const double aspect = static_cast<double>(rows) / cols;  // a block's width in row heights
  const double edge = std::min({fx * aspect, (1 - fx) * aspect, fy, 1 - fy});
  double grain = Fractal(u, v, seed);
  // Each block's shade is hashed from its indices taken modulo cols and rows. So the half block
  // cut at the right edge of an odd row gets the same shade as its other half at the left edge.
  double shade = 0.8 + 0.35 * Rand(((col % cols) + cols) % cols, ((row % rows) + rows) % rows, seed + 7);
  // Grain is stretched by ×1.3 − 0.1, and Mix's clamp flattens both ends.
  Colour stone = Mix(p.Col("dark", "#505050"), p.Col("base", "#909090"), grain * 1.3 - 0.1);
  stone = Scale(stone, shade);
  if (p.Num("moss", 0) > 0) {
    double m = Noise(u, v, 8, seed + 5);
    // moss is the covered fraction: noise above 1 − moss blends toward light, reaching it fully a
    // third of the way past that threshold.
    if (m > 1 - p.Num("moss", 0)) stone = Mix(stone, p.Col("light", "#4a6a30"), (m - (1 - p.Num("moss", 0))) * 3);
  }
  const double mortar = 0.035;
  // Within 0.035 of a joint the mortar colour shows, blending at most 40% toward the stone. Out to
  // 0.07 the stone darkens, from 0.8 up to full.
  if (edge < mortar) return Mix(p.Col("mortar", "#202020"), stone, edge / mortar * 0.4);
  if (edge < mortar * 2) return Scale(stone, 0.8 + 0.2 * (edge - mortar) / mortar);
  return stone;
}

// Vertical planks with iron bands and a darker border (doors, the chest).
Colour Planks(double u, double v, const Params& p) {
  const int planks = static_cast<int>(p.Num("cols", 5)), bands = static_cast<int>(p.Num("bands", 2));
  const int seed = static_cast<int>(p.Num("seed", 3));
  double x = u * planks;
  int plank = static_cast<int>(std::floor(x));
  double fx = x - plank;
  // Offsetting u by the plank index gives each plank its own grain.
  double grain = Noise(u * 0.2 + plank * 0.37, v, 24, seed) * 0.6 + Noise(u, v, 64, seed + 1) * 0.4;
  Colour wood = Mix(p.Col("dark", "#4a2c14"), p.Col("base", "#8a5a2c"), grain);
  wood = Scale(wood, 0.85 + 0.25 * Rand(plank, 0, seed));
  // The outer 4% on each side of a plank is a dark seam.
  if (fx < 0.04 || fx > 0.96) wood = Scale(wood, 0.45);
  const double border = p.Num("border", 0.06);
  Colour metal = p.Col("light", "#6a6a70");
  for (int b = 0; b < bands; ++b) {
    // Bands are evenly spaced and each is 0.09 of the height. Rivets sit at 0.25 and 0.75 across
    // each plank, near the band's centre line.
    double centre = (b + 0.5) / bands;
    if (std::fabs(v - centre) < 0.045) {
      double rivet = std::fmod(u * planks * 2, 1.0);
      Colour m = Scale(metal, 0.8 + 0.3 * Noise(u, v, 32, seed + 4));
      if (std::fabs(rivet - 0.5) < 0.12 && std::fabs(v - centre) < 0.018) m = Scale(metal, 1.4);
      return m;
    }
  }
  // Bands are checked before the border, so they run across it.
  if (u < border || u > 1 - border || v < border || v > 1 - border) return Scale(Mix(wood, metal, 0.6), 0.8);
  return wood;
}

// A tread on the upper half (lighter, worn) and a riser on the lower half.
Colour Steps(double u, double v, const Params& p) {
  double grain = Fractal(u, v, static_cast<int>(p.Num("seed", 4)));
  Colour c = Mix(p.Col("dark", "#5a5248"), p.Col("base", "#a89c88"), grain * 1.2);
  if (v < 0.5) {
    // The top 6% of the tread is a brighter nose. The riser below brightens downward from 0.65 to
    // 0.75.
    double nose = v < 0.06 ? 1.15 : 1.0;
    return Scale(c, nose);
  }
  double fy = (v - 0.5) * 2;
  return Scale(c, 0.65 + 0.1 * fy);
}

// A glow rising from the bottom edge and fading out upward, with rune strokes.
Colour GlowBand(double u, double v, const Params& p) {
  Colour glow = p.Col("glow", "#60c0ff");
  double up = 1 - v;  // 0 at the bottom edge
  // Since 1 − up is v, a equals v^2.2: 0 at the top, 1 at the bottom, and about 0.22 halfway.
  double a = std::pow(1 - up, 2.2);
  // Twelve whole waves across u keep the flicker seamless.
  double flicker = 0.75 + 0.25 * std::sin(u * 2 * kPi * 12 + Noise(u, v, 8, 9) * 4);
  double runes = 0;
  if (v > 0.62 && v < 0.78) {
    double cell = u * 16;
    int c = static_cast<int>(cell);
    double f = cell - c;
    // The rune strip holds 16 cells. Where a cell's hash passes 0.55, it gets a vertical stroke at
    // its centre or a horizontal bar at a hashed height.
    if (Rand(c, 1, 11) > 0.55 && (std::fabs(f - 0.5) < 0.06 || std::fabs(v - 0.66 - 0.08 * Rand(c, 2, 11)) < 0.015)) runes = 0.6;
  }
  Colour c = Mix(glow, p.Col("light", "#ffffff"), a * 0.6 + runes * 0.5);
  c.a = std::clamp(a * flicker + runes, 0.0, 1.0);
  return c;
}

// Concentric rings, a six-pointed figure and rune marks on a faint disc; outside clear.
Colour RuneDisc(double u, double v, const Params& p) {
  double x = u * 2 - 1, y = v * 2 - 1;
  double r = std::sqrt(x * x + y * y), ang = std::atan2(y, x);
  Colour glow = p.Col("glow", "#80d0ff"), light = p.Col("light", "#ffffff");
  // Everything outside radius 0.98 is clear.
  if (r > 0.98) return {glow.r, glow.g, glow.b, 0};
  double ink = 0;
  // Rings at radii 0.95, 0.82 and 0.5, each with ink falling to 0 at 0.018 from the ring.
  for (double ring : {0.95, 0.82, 0.5}) ink = std::max(ink, 1 - std::fabs(r - ring) / 0.018);
  for (int k = 0; k < 6; ++k) {  // two triangles
    double a0 = k * kPi / 3 + kPi / 6;
    double nx = std::cos(a0), ny = std::sin(a0);
    // Six lines at distance 0.41 from the centre, with normals 60° apart, form two triangles. They
    // are inked only inside r 0.83.
    double d = std::fabs(x * nx + y * ny - 0.41);
    if (r < 0.83) ink = std::max(ink, 1 - d / 0.016);
  }
  if (r > 0.84 && r < 0.93) {  // runes between the outer rings
    // 32 angular cells between the outer rings, each with a radial stroke or a short arc at a
    // hashed radius.
    double cell = (ang + kPi) / (2 * kPi) * 32;
    int c = static_cast<int>(cell);
    double f = cell - c, fr = (r - 0.84) / 0.09;
    bool stroke = (std::fabs(f - 0.5) < 0.1 && Rand(c, 0, 5) > 0.3) || (std::fabs(fr - Rand(c, 1, 5)) < 0.12 && f > 0.2 && f < 0.8);
    if (stroke) ink = std::max(ink, 0.9);
  }
  ink = std::clamp(ink, 0.0, 1.0);
  // A faint disc that fades outward; the ink adds to its alpha.
  double base = 0.22 * (1 - r);
  Colour c = Mix(glow, light, ink * 0.7);
  c.a = std::clamp(base + ink, 0.0, 1.0);
  return c;
}

// A seamless swirl of energy for the figure and the column.
Colour Energy(double u, double v, const Params& p) {
  double s = std::sin(2 * kPi * (u * 2 + std::sin(2 * kPi * v) * 0.3)) + std::sin(2 * kPi * (v * 3 + std::cos(2 * kPi * u) * 0.4)) +
             std::sin(2 * kPi * (u + v) * 2);
  double n = Noise(u, v, 8, static_cast<int>(p.Num("seed", 6)));
  // s/3 lies in [-1,1] and is remapped to [0,1], then weighted with noise. The sines use whole
  // frequencies in u and v, so the pattern tiles.
  double t = std::clamp((s / 3 + 1) / 2 * 0.8 + n * 0.4 - 0.1, 0.0, 1.0);
  Colour c = Mix(p.Col("dark", "#300818"), p.Col("base", "#c02040"), t);
  // t^6 lights only the brightest parts: t = 0.9 adds about 0.8 of the light colour.
  c = Mix(c, p.Col("light", "#ffd0e0"), std::pow(t, 6) * 1.5);
  c.a = 0.35 + 0.65 * t;
  return c;
}

// A brass plate with a keyhole, darker at its rim.
Colour LockPlate(double u, double v, const Params& p) {
  double x = u * 2 - 1, y = v * 2 - 1;
  Colour brass = Mix(p.Col("dark", "#6a4a10"), p.Col("base", "#d0a040"), 0.6 + 0.4 * Noise(u, v, 16, 8));
  double rim = std::max(std::fabs(x), std::fabs(y));
  // Beyond 0.86 of the half-size the rim is darker. The next line adds four brighter studs near
  // (±0.7, ±0.7).
  if (rim > 0.86) brass = Scale(brass, 0.6);
  if (std::fabs(std::fabs(x) - 0.7) < 0.06 && std::fabs(std::fabs(y) - 0.7) < 0.06) brass = Scale(brass, 1.3);
  // The keyhole is a circle of radius 0.2 centred 0.15 above the middle, plus a slot below it down
  // to y = 0.35.
  bool hole = (x * x + (y + 0.15) * (y + 0.15) < 0.04) || (std::fabs(x) < 0.08 && y > -0.15 && y < 0.35);
  if (hole) return {0.03, 0.02, 0.01, 1};
  return brass;
}

using Pattern = Colour (*)(double, double, const Params&);
// Pattern names mapped to their functions, in a function-local static built on first use.
const std::map<std::string, Pattern>& Patterns() {
  static const std::map<std::string, Pattern> table = {
      {"blocks", Blocks},     {"planks", Planks}, {"steps", Steps},         {"glowband", GlowBand},
      {"runedisc", RuneDisc}, {"energy", Energy}, {"lockplate", LockPlate},
  };
  return table;
}

void RunTexture3d(const Job& job) {
  if (job.width <= 0) throw Failure("a texture3d row needs a WxH check");
  LoadPalette(job.contentDir);
  Params p;
  for (const Statement& st : ParseRecipe(ReadTextFile(job.recipePath))) {
    // Each recipe line must be exactly a key and a value.
    if (st.words.size() != 2) throw Failure("line " + std::to_string(st.line) + ": `key value` expected");
    p.values[st.words[0]] = st.words[1];
  }
  // The row's arguments override recipe values.
  for (const auto& [k, v] : job.args) p.values[k] = v;
  auto it = Patterns().find(p.Word("pattern", ""));
  if (it == Patterns().end()) throw Failure("unknown pattern '" + p.Word("pattern", "") + "'");
  Picture picture(job.width, job.height);
  cairo_surface_t* s = picture.surface();
  // Pixels are written straight into the image data, so cairo is flushed first and told of the
  // change afterwards.
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < job.height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < job.width; ++x) {
      // Each texel is sampled at its centre.
      Colour c = it->second((x + 0.5) / job.width, (y + 0.5) / job.height, p);
      double a = std::clamp(c.a, 0.0, 1.0);
      auto byte = [a](double f) { return static_cast<std::uint32_t>(std::lround(std::clamp(f, 0.0, 1.0) * a * 255)); };
      // Each pixel is one word: alpha in the top byte, then red, green and blue, with the colours
      // premultiplied by alpha. For example, alpha 0.5 with red 1 gives alpha and red bytes of
      // 128.
      row[x] = (static_cast<std::uint32_t>(std::lround(a * 255)) << 24) | (byte(c.r) << 16) | (byte(c.g) << 8) | byte(c.b);
    }
  }
  cairo_surface_mark_dirty(s);
  picture.Write(job.out);
}

QMMEDIA_GENERATOR("texture3d", RunTexture3d, false);

}  // namespace
}  // namespace qmmedia
