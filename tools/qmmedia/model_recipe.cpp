/*
 * Turns the model and motion recipe texts into glTF data. BuildModel walks the parsed statements
 * in order, keeping a Reader with the `set` variables and the current material index. Each shape
 * statement asks Target for a primitive of the last part that uses that material, and the shape
 * helpers append vertices and triangle indices to it through AddQuad. Because of this shared
 * state, a `part` and a `material` must come before any shape. BuildMotion gathers key frames per
 * part and property in sorted maps, then flattens them into channels with times in seconds. A
 * Failure raised inside a statement is rethrown with that statement's line in front.
 */
#include "tools/qmmedia/model_recipe.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "tools/qmmedia/generator.h"
#include "tools/qmmedia/recipe.h"
#include "tools/qmmedia/style.h"

namespace qmmedia {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Evaluates a statement's number words and options against the variables set so far, so a `set`
// only affects the statements after it.
struct Reader {
  Variables vars;
  // Positional number i, where words[0] is the command; throws when the statement is too short
  // instead of reading past its words.
  double Num(const Statement& st, std::size_t i) const {
    if (i >= st.words.size()) throw Failure("line " + std::to_string(st.line) + ": " + st.words[0] + " needs more numbers");
    return Evaluate(st.words[i], vars);
  }
  // A comma list option such as `at=1,2,3`, with each item an expression. The count must match the
  // fallback's, so `uv=0,0,1` against {0,0,1,1} fails. An absent key gives the fallback unchanged.
  std::vector<double> List(const Statement& st, const std::string& key, std::vector<double> fallback) const {
    auto it = st.options.find(key);
    if (it == st.options.end()) return fallback;
    std::vector<double> out;
    std::stringstream in(it->second);
    std::string item;
    while (std::getline(in, item, ',')) out.push_back(Evaluate(item, vars));
    if (out.size() != fallback.size()) throw Failure("line " + std::to_string(st.line) + ": " + key + "= needs " +
                                                     std::to_string(fallback.size()) + " numbers");
    return out;
  }
  // A single-number option, or the fallback when the key is absent.
  double Opt(const Statement& st, const std::string& key, double fallback) const {
    auto it = st.options.find(key);
    return it == st.options.end() ? fallback : Evaluate(it->second, vars);
  }
};

// Builds a vertex from position, normal and texture coordinate, narrowing each to float.
GltfVertex V(double x, double y, double z, double nx, double ny, double nz, double u, double v) {
  return GltfVertex{{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)},
                    {static_cast<float>(nx), static_cast<float>(ny), static_cast<float>(nz)},
                    {static_cast<float>(u), static_cast<float>(v)}};
}

// Interpolates position and uv linearly; the normal is copied from a unchanged.
GltfVertex Lerp(const GltfVertex& a, const GltfVertex& b, double t) {
  GltfVertex v;
  for (int i = 0; i < 3; ++i) {
    v.p[i] = static_cast<float>(a.p[i] + (b.p[i] - a.p[i]) * t);
    v.n[i] = a.n[i];
  }
  for (int i = 0; i < 2; ++i) v.uv[i] = static_cast<float>(a.uv[i] + (b.uv[i] - a.uv[i]) * t);
  return v;
}

// Corners in order a, b, c, d (a-b-c, a-c-d), divided into div x div cells so that light
// worked out at the vertices spreads smoothly over a large face.
void AddQuad(GltfPrimitive& p, const GltfVertex& a, const GltfVertex& b, const GltfVertex& c, const GltfVertex& d,
             int div = 1) {
  // Indices are offsets past the vertices already in the primitive, so several shapes can share
  // one primitive.
  const std::uint32_t base = static_cast<std::uint32_t>(p.vertices.size());
  // n is the number of vertices per row. With div=2 it is 3, giving a 3 x 3 grid of 9 vertices and
  // 4 cells (24 indices).
  const std::uint32_t n = static_cast<std::uint32_t>(div) + 1;
  // Row j runs from edge a-b (t=0) to edge d-c (t=1); within a row, i runs from the a/d side to
  // the b/c side.
  for (int j = 0; j <= div; ++j) {
    const double t = static_cast<double>(j) / div;
    const GltfVertex left = Lerp(a, d, t), right = Lerp(b, c, t);
    for (int i = 0; i <= div; ++i) p.vertices.push_back(Lerp(left, right, static_cast<double>(i) / div));
  }
  for (std::uint32_t j = 0; j < n - 1; ++j) {
    for (std::uint32_t i = 0; i < n - 1; ++i) {
      // q is the cell's corner nearest a. Its two triangles follow the a-b-c, a-c-d winding of the
      // whole quad.
      const std::uint32_t q = base + j * n + i;
      p.indices.insert(p.indices.end(), {q, q + 1, q + n + 1, q, q + n + 1, q + n});
    }
  }
}

// Shapes go to the most recently added part. Within that part there is one primitive per material,
// created on first use, so shapes with the same material merge.
GltfPrimitive& Target(GltfModel& m, int material) {
  if (m.nodes.empty()) throw Failure("a shape before the first part");
  if (m.materials.empty()) throw Failure("a shape before the first material");
  auto& prims = m.nodes.back().primitives;
  for (GltfPrimitive& p : prims) {
    if (p.material == material) return p;
  }
  prims.emplace_back().material = material;
  return prims.back();
}

void Quad(GltfPrimitive& p, const std::string& plane, double cx, double cy, double cz, double w, double h,
          const std::vector<double>& uv, int div) {
  const double u0 = uv[0], v0 = uv[1], u1 = uv[2], v1 = uv[3];
  const double hw = w / 2, hh = h / 2;
  // Each plane's corner order sets the winding to match the normal given: up for xz, -Z for xy, +X
  // for zy. w runs along the plane's first axis and h along its second.
  if (plane == "xz") {
    AddQuad(p, V(cx - hw, cy, cz - hh, 0, 1, 0, u0, v0), V(cx - hw, cy, cz + hh, 0, 1, 0, u0, v1),
            V(cx + hw, cy, cz + hh, 0, 1, 0, u1, v1), V(cx + hw, cy, cz - hh, 0, 1, 0, u1, v0), div);
  } else if (plane == "xy") {
    AddQuad(p, V(cx + hw, cy + hh, cz, 0, 0, -1, u0, v0), V(cx - hw, cy + hh, cz, 0, 0, -1, u1, v0),
            V(cx - hw, cy - hh, cz, 0, 0, -1, u1, v1), V(cx + hw, cy - hh, cz, 0, 0, -1, u0, v1), div);
  } else if (plane == "zy") {
    AddQuad(p, V(cx, cy + hh, cz - hw, 1, 0, 0, u0, v0), V(cx, cy + hh, cz + hw, 1, 0, 0, u1, v0),
            V(cx, cy - hh, cz + hw, 1, 0, 0, u1, v1), V(cx, cy - hh, cz - hw, 1, 0, 0, u0, v1), div);
  } else {
    throw Failure("quad plane must be xz, xy or zy, not " + plane);
  }
}

// Six separate quads with outward normals and four vertices each. Edges are not shared, so every
// face gets the full uv rectangle.
void Box(GltfPrimitive& p, double x0, double y0, double z0, double x1, double y1, double z1, const std::vector<double>& uv) {
  const double u0 = uv[0], v0 = uv[1], u1 = uv[2], v1 = uv[3];
  // front (-Z), back (+Z), left (-X), right (+X), top, bottom
  AddQuad(p, V(x1, y1, z0, 0, 0, -1, u0, v0), V(x0, y1, z0, 0, 0, -1, u1, v0), V(x0, y0, z0, 0, 0, -1, u1, v1),
          V(x1, y0, z0, 0, 0, -1, u0, v1));
  AddQuad(p, V(x0, y1, z1, 0, 0, 1, u0, v0), V(x1, y1, z1, 0, 0, 1, u1, v0), V(x1, y0, z1, 0, 0, 1, u1, v1),
          V(x0, y0, z1, 0, 0, 1, u0, v1));
  AddQuad(p, V(x0, y1, z0, -1, 0, 0, u0, v0), V(x0, y1, z1, -1, 0, 0, u1, v0), V(x0, y0, z1, -1, 0, 0, u1, v1),
          V(x0, y0, z0, -1, 0, 0, u0, v1));
  AddQuad(p, V(x1, y1, z1, 1, 0, 0, u0, v0), V(x1, y1, z0, 1, 0, 0, u1, v0), V(x1, y0, z0, 1, 0, 0, u1, v1),
          V(x1, y0, z1, 1, 0, 0, u0, v1));
  AddQuad(p, V(x0, y1, z0, 0, 1, 0, u0, v0), V(x1, y1, z0, 0, 1, 0, u1, v0), V(x1, y1, z1, 0, 1, 0, u1, v1),
          V(x0, y1, z1, 0, 1, 0, u0, v1));
  AddQuad(p, V(x0, y0, z1, 0, -1, 0, u0, v0), V(x1, y0, z1, 0, -1, 0, u1, v0), V(x1, y0, z0, 0, -1, 0, u1, v1),
          V(x0, y0, z0, 0, -1, 0, u0, v1));
}

void Tube(GltfPrimitive& p, double r0, double r1, double y0, double y1, int segments, double urep, double vrep,
          const std::vector<double>& uv) {
  // slope is how much the radius shrinks per unit of height; the max keeps y1 == y0 from dividing
  // by zero. For a cone with r0=1 and r1=0 from y0=0 to y1=1, slope is 1, so the normals lean 45
  // degrees upward.
  const double slope = (r0 - r1) / std::max(1e-9, y1 - y0);
  for (int i = 0; i < segments; ++i) {
    // Angle 0 is at -Z and angles grow toward +X (x = r sin a, z = -r cos a).
    double a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
    // u runs across the segments, repeated urep times over the uv width. v runs from the top (y1)
    // down to the bottom, repeated vrep times.
    double ua = uv[0] + (uv[2] - uv[0]) * urep * i / segments, ub = uv[0] + (uv[2] - uv[0]) * urep * (i + 1) / segments;
    double vt = uv[1], vb = uv[1] + (uv[3] - uv[1]) * vrep;
    auto n = [&](double a) {
      double len = std::sqrt(1 + slope * slope);
      return std::array<double, 3>{std::sin(a) / len, slope / len, -std::cos(a) / len};
    };
    auto n0 = n(a0), n1 = n(a1);
    AddQuad(p, V(r1 * std::sin(a0), y1, -r1 * std::cos(a0), n0[0], n0[1], n0[2], ua, vt),
            V(r1 * std::sin(a1), y1, -r1 * std::cos(a1), n1[0], n1[1], n1[2], ub, vt),
            V(r0 * std::sin(a1), y0, -r0 * std::cos(a1), n1[0], n1[1], n1[2], ub, vb),
            V(r0 * std::sin(a0), y0, -r0 * std::cos(a0), n0[0], n0[1], n0[2], ua, vb));
  }
}

// With inner <= 0 each segment is one triangle from the centre, forming a disc; otherwise each
// segment is a quad between the two radii.
void Ring(GltfPrimitive& p, double inner, double outer, double y, int segments) {
  for (int i = 0; i < segments; ++i) {
    double a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
    auto at = [&](double r, double a) {
      double x = r * std::sin(a), z = -r * std::cos(a);
      // Lays the uv square over the circle's bounding square. A point at radius outer on +X gets u
      // = 1, and the centre gets 0.5, 0.5.
      return V(x, y, z, 0, 1, 0, 0.5 + x / (2 * outer), 0.5 + z / (2 * outer));
    };
    if (inner <= 0) {
      std::uint32_t base = static_cast<std::uint32_t>(p.vertices.size());
      p.vertices.insert(p.vertices.end(), {V(0, y, 0, 0, 1, 0, 0.5, 0.5), at(outer, a0), at(outer, a1)});
      p.indices.insert(p.indices.end(), {base, base + 1, base + 2});
    } else {
      AddQuad(p, at(inner, a0), at(outer, a0), at(outer, a1), at(inner, a1));
    }
  }
}

// Step i spans z from -run/2 + i*d to one d further, with its tread at rise*(steps-i)/steps, so
// the step nearest -Z is highest. With steps=4, rise=1 and run=2, step 0 sits at height 1 over z
// -1..-0.5 and step 3 at 0.25 over z 0.5..1.
void Stairs(GltfPrimitive& p, int steps, double width, double run, double rise) {
  const double d = run / steps, hw = width / 2;
  for (int i = 0; i < steps; ++i) {
    double top = rise * (steps - i) / steps, below = rise * (steps - i - 1) / steps;
    double za = -run / 2 + i * d, zb = za + d;
    AddQuad(p, V(-hw, top, za, 0, 1, 0, 0, 0), V(hw, top, za, 0, 1, 0, 1, 0), V(hw, top, zb, 0, 1, 0, 1, 0.5),
            V(-hw, top, zb, 0, 1, 0, 0, 0.5));
    // The riser sits at the tread's +Z edge and faces +Z. It drops to the next step's tread
    // height, or to 0 after the last step.
    AddQuad(p, V(hw, top, zb, 0, 0, 1, 0, 0.5), V(-hw, top, zb, 0, 0, 1, 1, 0.5), V(-hw, below, zb, 0, 0, 1, 1, 1),
            V(hw, below, zb, 0, 0, 1, 0, 1));
  }
}

// Builds a unit quaternion (x, y, z, w) from three angles in degrees.
std::array<float, 4> Quaternion(double x, double y, double z) {
  // rotation about Y, then X, then Z (as the kit turns a model)
  auto axis = [](double deg, int a) {
    // Half-angle in radians: 90 degrees gives h = pi/4, so the axis component is sin(pi/4) and w
    // is cos(pi/4).
    double h = deg * kPi / 360;
    std::array<double, 4> q{0, 0, 0, std::cos(h)};
    q[static_cast<std::size_t>(a)] = std::sin(h);
    return q;
  };
  // Hamilton product with w stored last.
  auto mul = [](const std::array<double, 4>& a, const std::array<double, 4>& b) {
    return std::array<double, 4>{a[3] * b[0] + a[0] * b[3] + a[1] * b[2] - a[2] * b[1],
                                 a[3] * b[1] - a[0] * b[2] + a[1] * b[3] + a[2] * b[0],
                                 a[3] * b[2] + a[0] * b[1] - a[1] * b[0] + a[2] * b[3],
                                 a[3] * b[3] - a[0] * b[0] - a[1] * b[1] - a[2] * b[2]};
  };
  // The result is the product Y·X·Z of the three single-axis quaternions.
  auto q = mul(mul(axis(y, 1), axis(x, 0)), axis(z, 2));
  return {static_cast<float>(q[0]), static_cast<float>(q[1]), static_cast<float>(q[2]), static_cast<float>(q[3])};
}

// Line prefix used when rethrowing a statement's Failure.
std::string At(const Statement& st) { return "line " + std::to_string(st.line) + ": "; }

}  // namespace

GltfModel BuildModel(const std::string& text) {
  GltfModel m;
  Reader r;
  // Stays -1 until the first `material` statement; Target throws for shapes before then.
  int material = -1;
  for (const Statement& st : ParseRecipe(text)) {
    const std::string& cmd = st.words[0];
    // Any Failure below, including those from Evaluate, gets this statement's line prefixed at the
    // catch.
    try {
      if (cmd == "set") {
        if (st.words.size() < 3) throw Failure("set NAME EXPR");
        r.vars[st.words[1]] = r.Num(st, 2);
      } else if (cmd == "material") {
        if (st.words.size() < 2) throw Failure("material needs a name");
        // A name already seen is picked again, and its colour is overwritten if color= is given. A
        // new name is appended, and its index is chosen.
        material = -1;
        for (std::size_t i = 0; i < m.materials.size(); ++i) {
          if (m.materials[i].name == st.words[1]) material = static_cast<int>(i);
        }
        if (material < 0) {
          m.materials.emplace_back().name = st.words[1];
          material = static_cast<int>(m.materials.size() - 1);
        }
        if (st.Has("color")) {
          Rgba c = ParseColour(st.options.at("color"));
          m.materials[static_cast<std::size_t>(material)].colour = {
              static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b), static_cast<float>(c.a)};
        }
      } else if (cmd == "part") {
        if (st.words.size() < 2) throw Failure("part needs a name");
        GltfNode& n = m.nodes.emplace_back();
        n.name = st.words[1];
        if (st.Has("parent")) {
          // Searches only the parts added before this one, so a part can't name itself; with
          // duplicate names the last earlier match wins.
          for (std::size_t i = 0; i + 1 < m.nodes.size(); ++i) {
            if (m.nodes[i].name == st.options.at("parent")) n.parent = static_cast<int>(i);
          }
          if (n.parent < 0) throw Failure("no part " + st.options.at("parent"));
        }
        // The translation is the part's pivot relative to its parent, defaulting to the origin.
        auto at = r.List(st, "at", {0, 0, 0});
        n.translation = {static_cast<float>(at[0]), static_cast<float>(at[1]), static_cast<float>(at[2])};
      } else if (cmd == "quad") {
        if (st.words.size() < 7) throw Failure("quad PLANE cx cy cz w h");
        // div is truncated and clamped to 1..64 before use, so div=0.5 gives 1 and div=1000 gives
        // 64.
        Quad(Target(m, material), st.words[1], r.Num(st, 2), r.Num(st, 3), r.Num(st, 4), r.Num(st, 5), r.Num(st, 6),
             r.List(st, "uv", {0, 0, 1, 1}), std::clamp(static_cast<int>(r.Opt(st, "div", 1)), 1, 64));
      } else if (cmd == "box") {
        Box(Target(m, material), r.Num(st, 1), r.Num(st, 2), r.Num(st, 3), r.Num(st, 4), r.Num(st, 5), r.Num(st, 6),
            r.List(st, "uv", {0, 0, 1, 1}));
      } else if (cmd == "tube") {
        double radius = r.Num(st, 1);
        // top defaults to radius, which gives a straight cylinder.
        Tube(Target(m, material), radius, r.Opt(st, "top", radius), r.Num(st, 2), r.Num(st, 3),
             static_cast<int>(r.Opt(st, "segments", 24)), r.Opt(st, "urepeat", 1), r.Opt(st, "vrepeat", 1),
             r.List(st, "uv", {0, 0, 1, 1}));
      } else if (cmd == "disc") {
        // A disc is a ring with no hole, drawn as a triangle fan.
        Ring(Target(m, material), 0, r.Num(st, 1), r.Num(st, 2), static_cast<int>(r.Opt(st, "segments", 48)));
      } else if (cmd == "ring") {
        Ring(Target(m, material), r.Num(st, 1), r.Num(st, 2), r.Num(st, 3), static_cast<int>(r.Opt(st, "segments", 48)));
      } else if (cmd == "stairs") {
        // The step count is truncated to an int before the range check, so 2.9 means 2 steps.
        int steps = static_cast<int>(r.Num(st, 1));
        if (steps < 1 || steps > 100) throw Failure("stairs needs 1 to 100 steps");
        Stairs(Target(m, material), steps, r.Num(st, 2), r.Num(st, 3), r.Num(st, 4));
      } else {
        throw Failure("unknown statement " + cmd);
      }
    } catch (const Failure& f) {
      throw Failure(At(st) + f.what());
    }
  }
  // A model without parts is refused even if it declared materials.
  if (m.nodes.empty()) throw Failure("a model needs at least one part");
  return m;
}

GltfMotion BuildMotion(const std::string& text) {
  // Keyed by (part, property). The inner map orders keys by frame and lets a later key at the same
  // frame replace an earlier one. The outer map's ordering sorts the output channels by part name,
  // then by path.
  std::map<std::pair<std::string, std::string>, std::map<int, std::vector<float>>> tracks;
  Reader r;
  for (const Statement& st : ParseRecipe(text)) {
    try {
      if (st.words[0] == "set") {
        if (st.words.size() < 3) throw Failure("set NAME EXPR");
        r.vars[st.words[1]] = r.Num(st, 2);
        continue;
      }
      // Any statement other than set and key is refused here.
      if (st.words[0] != "key" || st.words.size() < 3) throw Failure("key PART FRAME rotate=... | translate=...");
      int frame = static_cast<int>(r.Num(st, 2));
      if (frame < 0) throw Failure("negative frame");
      // One key line may set rotation and translation at once; a line with neither adds nothing.
      if (st.Has("rotate")) {
        auto a = r.List(st, "rotate", {0, 0, 0});
        auto q = Quaternion(a[0], a[1], a[2]);
        tracks[{st.words[1], "rotation"}][frame] = {q[0], q[1], q[2], q[3]};
      }
      if (st.Has("translate")) {
        auto t = r.List(st, "translate", {0, 0, 0});
        tracks[{st.words[1], "translation"}][frame] = {static_cast<float>(t[0]), static_cast<float>(t[1]),
                                                       static_cast<float>(t[2])};
      }
    } catch (const Failure& f) {
      throw Failure(At(st) + f.what());
    }
  }
  // Thrown when no key line set rotate or translate.
  if (tracks.empty()) throw Failure("a motion needs keys");
  GltfMotion motion;
  for (const auto& [key, keys] : tracks) {
    GltfChannel& c = motion.channels.emplace_back();
    c.node = key.first;
    c.path = key.second;
    for (const auto& [frame, value] : keys) {
      // Frames are 1/60 s, so frame 30 becomes 0.5 s.
      c.times.push_back(static_cast<float>(frame) / 60.0f);
      // Values are flattened: four floats per rotation key, three per translation key.
      c.values.insert(c.values.end(), value.begin(), value.end());
    }
  }
  return motion;
}

}  // namespace qmmedia
