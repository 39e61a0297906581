/*
 * Turns glTF text into the game's model and motion data. A file's bytes are read under a size cap
 * and checked for bracket depth before tinygltf parses them. A model becomes parts numbered
 * parent-first, materials, primitives with scaled vertices, and a bounding sphere of the rest
 * pose. A motion becomes one track per channel of its first animation. Each step checks counts and
 * offsets, and a failure returns false with a reason and kind in a Refusal. ParseWhole empties the
 * output on failure, and LoadWhole also reports a refused game path through RefuseMedia.
 * SampleTrack reads a track at a frame number counted at 60 per second.
 */
#include "platform/easy3d/gltf_loader.h"

#include "platform/easy3d/tiny_gltf_config.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <optional>

#include "platform/easy3d/part_transform.h"
#include "platform/media_refusal.h"
#include "platform/path_map.h"

namespace qm::e3d {

namespace {

// The shipped models and motions are under 12 KB; the JSON reader takes about 15 times a
// file's size while it reads it.
constexpr std::size_t kMaxFileBytes = 4u << 20;
// Caps the vertices summed over every primitive of a model and each float accessor's count. Three
// times it caps indices, and four times it caps a motion's key times plus values.
constexpr std::size_t kMaxVertices = 1 << 20;
// The JSON reader recurses once for each array or object it is inside; a real model nests
// a handful deep.
constexpr int kMaxNesting = 256;
// The game's models have a few parts, each at most a few below the root.
constexpr std::size_t kMaxParts = 256;
// A part more than this many levels below its root makes the model refused.
constexpr int kMaxPartDepth = 32;
// Each primitive is a mesh of its own and a draw; a motion moves each part in three ways at most.
constexpr std::size_t kMaxPrimitives = 1024;
// One track per way a part can move: translation, rotation and scale.
constexpr std::size_t kMaxTracks = 3 * kMaxParts;

// Why a file is refused: the words for the caller, and the kind of refusal a file read by
// its game path is named with on stderr.
struct Refusal {
  // May be null: then only the kind of refusal is recorded.
  std::string* text = nullptr;
  FileRefusal kind = FileRefusal::kUnreadable;
};

// Always false, so callers can write `return Fail(...)`; the kind defaults to unreadable.
bool Fail(Refusal* error, const std::string& why, FileRefusal kind = FileRefusal::kUnreadable) {
  if (error->text) *error->text = why;
  error->kind = kind;
  return false;
}

// The file may be well formed, but it is more than any model or motion of the game needs.
bool PastBound(Refusal* error, const std::string& why) { return Fail(error, why, FileRefusal::kTooLarge); }

// Whether no array or object of the JSON text lies more than `limit` deep. Brackets inside
// strings do not count; the text need not be well formed (the parser judges that).
bool NestingWithin(const std::string& text, int limit) {
  // Stray closers may drive the depth below zero; only the count going up is checked. For example,
  // in `[{"[}"}]` the two brackets inside the string are skipped, so the depth reaches 2.
  int depth = 0;
  bool inString = false, escaped = false;
  for (const char c : text) {
    if (inString) {
      // A backslash makes the next character plain, so `\"` does not end the string.
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return false;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}

bool Parse(const std::string& bytes, tinygltf::Model* model, Refusal* error) {
  // Runs before tinygltf, so too deep a text never reaches its recursive reader.
  if (!NestingWithin(bytes, kMaxNesting)) return PastBound(error, "nested too deep");
  tinygltf::TinyGLTF reader;
  std::string err, warn;
  bool ok = false;
  // An exception thrown by the reader becomes a refusal carrying its message.
  try {
    ok = reader.LoadASCIIFromString(model, &err, &warn, bytes.data(), static_cast<unsigned>(bytes.size()), "");
  } catch (const std::exception& e) {
    return Fail(error, e.what());
  }
  if (!ok) return Fail(error, err.empty() ? "not a glTF file" : err);
  return true;
}

// The floats of an accessor of `components` floats each, after checking that it lies
// inside its buffer.
bool ReadFloats(const tinygltf::Model& m, int index, int type, std::vector<float>* out) {
  // Every index and offset taken from the file is checked before it is used. Any failure returns
  // false with `out` left as it stood.
  if (index < 0 || index >= static_cast<int>(m.accessors.size())) return false;
  const tinygltf::Accessor& a = m.accessors[static_cast<std::size_t>(index)];
  if (a.type != type || a.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT || a.sparse.isSparse) return false;
  if (a.bufferView < 0 || a.bufferView >= static_cast<int>(m.bufferViews.size())) return false;
  const tinygltf::BufferView& v = m.bufferViews[static_cast<std::size_t>(a.bufferView)];
  if (v.buffer < 0 || v.buffer >= static_cast<int>(m.buffers.size())) return false;
  const std::vector<unsigned char>& data = m.buffers[static_cast<std::size_t>(v.buffer)].data;
  // The type gives the component count: a VEC3 gives 3, so an element is 12 bytes.
  const std::size_t components = static_cast<std::size_t>(tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(type)));
  const std::size_t element = components * sizeof(float);
  // A stride of 0 in the file means the elements are packed tightly.
  const std::size_t stride = v.byteStride ? v.byteStride : element;
  if (a.count > kMaxVertices || stride < element) return false;
  // Written as a subtraction, so a large offset plus length cannot wrap around past the buffer's
  // size.
  if (v.byteOffset > data.size() || v.byteLength > data.size() - v.byteOffset) return false;
  if (a.count == 0) {
    out->clear();
    return true;
  }
  if (a.byteOffset > v.byteLength) return false;
  // The span runs from the first element's start to the last element's end. For example, count 4,
  // stride 16 and element 12 give 3 * 16 + 12 = 60 bytes.
  const std::size_t need = (a.count - 1) * stride + element;
  if (need > v.byteLength - a.byteOffset) return false;
  out->resize(a.count * components);
  const unsigned char* base = data.data() + v.byteOffset + a.byteOffset;
  // Copied one element at a time, because the stride may leave gaps and the bytes need not be
  // aligned for floats.
  for (std::size_t i = 0; i < a.count; ++i) std::memcpy(&(*out)[i * components], base + i * stride, element);
  // A NaN or infinity anywhere refuses the whole accessor.
  for (float f : *out) {
    if (!std::isfinite(f)) return false;
  }
  return true;
}

bool ReadIndices(const tinygltf::Model& m, int index, std::size_t vertexCount, std::vector<std::uint32_t>* out) {
  // For example, six vertices give indices 0 to 5. The count must make whole triangles.
  if (index < 0) {  // not indexed: the vertices in order
    out->resize(vertexCount);
    for (std::size_t i = 0; i < vertexCount; ++i) (*out)[i] = static_cast<std::uint32_t>(i);
    return vertexCount % 3 == 0;
  }
  if (index >= static_cast<int>(m.accessors.size())) return false;
  const tinygltf::Accessor& a = m.accessors[static_cast<std::size_t>(index)];
  std::size_t size = 0;
  switch (a.componentType) {
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: size = 1; break;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: size = 2; break;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: size = 4; break;
    default: return false;
  }
  // Only scalar, non-sparse lists of whole triangles are taken.
  if (a.type != TINYGLTF_TYPE_SCALAR || a.sparse.isSparse || a.count % 3 != 0 || a.count > 3 * kMaxVertices) return false;
  if (a.bufferView < 0 || a.bufferView >= static_cast<int>(m.bufferViews.size())) return false;
  const tinygltf::BufferView& v = m.bufferViews[static_cast<std::size_t>(a.bufferView)];
  if (v.buffer < 0 || v.buffer >= static_cast<int>(m.buffers.size())) return false;
  const std::vector<unsigned char>& data = m.buffers[static_cast<std::size_t>(v.buffer)].data;
  const std::size_t stride = v.byteStride ? v.byteStride : size;
  if (stride < size) return false;
  if (v.byteOffset > data.size() || v.byteLength > data.size() - v.byteOffset) return false;
  // A count of zero leaves an empty list and succeeds.
  out->resize(a.count);
  if (a.count == 0) return true;
  if (a.byteOffset > v.byteLength || (a.count - 1) * stride + size > v.byteLength - a.byteOffset) return false;
  const unsigned char* base = data.data() + v.byteOffset + a.byteOffset;
  for (std::size_t i = 0; i < a.count; ++i) {
    std::uint32_t value = 0;
    // Bytes are read directly; wider values go through memcpy in host byte order, since they may
    // be unaligned.
    if (size == 1) value = base[i * stride];
    if (size == 2) {
      std::uint16_t s;
      std::memcpy(&s, base + i * stride, 2);
      value = s;
    }
    if (size == 4) std::memcpy(&value, base + i * stride, 4);
    // Every index must name a vertex of this primitive.
    if (value >= vertexCount) return false;
    (*out)[i] = value;
  }
  return true;
}

// An empty vector leaves `to` at its defaults. A vector of any other length than N, or one holding
// a non-finite number, is refused.
template <std::size_t N>
bool CopyVector(const std::vector<double>& from, float (&to)[N]) {
  if (from.empty()) return true;
  if (from.size() != N) return false;
  for (std::size_t i = 0; i < N; ++i) {
    if (!std::isfinite(from[i])) return false;
    to[i] = static_cast<float>(from[i]);
  }
  return true;
}

// The nodes in an order where each parent comes before its children: the file's own order
// when it already is one, else the tree walked from its roots. False for a node with two
// parents or a cycle.
bool OrderNodes(const tinygltf::Model& m, std::vector<int>* order, std::vector<int>* parent) {
  // `parent` gets, for each node, the node that lists it as a child, or -1 for a root.
  const int n = static_cast<int>(m.nodes.size());
  parent->assign(static_cast<std::size_t>(n), -1);
  bool fileOrder = true;
  for (int i = 0; i < n; ++i) {
    for (int c : m.nodes[static_cast<std::size_t>(i)].children) {
      // A child out of range, a node that is its own child, or a child that already has a parent
      // ends the ordering.
      if (c < 0 || c >= n || c == i || (*parent)[static_cast<std::size_t>(c)] != -1) return false;
      (*parent)[static_cast<std::size_t>(c)] = i;
      // The file order is kept only when every child's index is above its parent's. Node 1 listing
      // node 0 as its child forces the walk below.
      fileOrder = fileOrder && i < c;
    }
  }
  order->clear();
  if (fileOrder) {
    for (int i = 0; i < n; ++i) order->push_back(i);
    return true;
  }
  std::vector<int> stack;
  // Roots are pushed in reverse and children in reverse, so the depth-first walk pops them in file
  // order.
  for (int i = n - 1; i >= 0; --i) {
    if ((*parent)[static_cast<std::size_t>(i)] == -1) stack.push_back(i);
  }
  while (!stack.empty()) {
    int i = stack.back();
    stack.pop_back();
    order->push_back(i);
    const auto& children = m.nodes[static_cast<std::size_t>(i)].children;
    for (auto c = children.rbegin(); c != children.rend(); ++c) stack.push_back(*c);
  }
  // A cycle's nodes all have parents, so none of them is pushed as a root and the count falls
  // short.
  return static_cast<int>(order->size()) == n;  // nodes on a cycle are never reached
}

// The file's bytes; false when it cannot be read or is larger than a model or a motion of
// this game can be (a larger one is never read).
bool ReadWhole(const char* gamePath, std::string* bytes, Refusal* refusal) {
  // A null path is refused as unreadable.
  if (!gamePath) return Fail(refusal, "cannot read file");
  // No value means the read succeeded; otherwise the value is the reason it failed.
  const std::optional<FileRefusal> why = ReadPlainFile(MapPath(gamePath), kMaxFileBytes, bytes);
  if (!why) return true;
  if (*why == FileRefusal::kTooLarge) return PastBound(refusal, "file too large");
  return Fail(refusal, "cannot read file", *why);
}

bool ParseModelInto(const std::string& bytes, float scale, ModelFile* out, Refusal* error) {
  tinygltf::Model m;
  if (!Parse(bytes, &m, error)) return false;
  if (!std::isfinite(scale)) return Fail(error, "bad scale");
  if (m.nodes.size() > kMaxParts) return PastBound(error, "too many nodes");
  std::vector<int> order, parent;
  if (!OrderNodes(m, &order, &parent)) return Fail(error, "nodes do not form a tree");
  // Parts are numbered in that order, so a part's parent always has a smaller number.
  std::vector<int> partOf(m.nodes.size(), -1);
  // `partOf` maps a node index to its part number.
  for (std::size_t k = 0; k < order.size(); ++k) partOf[static_cast<std::size_t>(order[k])] = static_cast<int>(k);
  out->parts.resize(m.nodes.size());
  std::vector<int> depth(m.nodes.size(), 0);
  for (std::size_t k = 0; k < order.size(); ++k) {
    const std::size_t node = static_cast<std::size_t>(order[k]);
    const tinygltf::Node& n = m.nodes[node];
    ModelPart& p = out->parts[k];
    p.name = n.name;
    p.parent = parent[node] < 0 ? -1 : partOf[static_cast<std::size_t>(parent[node])];
    // `depth` is indexed by part number, and a root has depth 0. The parent's depth is already
    // set, because its number is smaller.
    if (p.parent >= 0 && (depth[k] = depth[static_cast<std::size_t>(p.parent)] + 1) > kMaxPartDepth)
      return PastBound(error, "nodes nested too deep");
    // Only translation, rotation and scale are taken as a node's transform.
    if (!n.matrix.empty()) return Fail(error, "node " + n.name + ": matrices are not supported, use TRS");
    if (!CopyVector(n.translation, p.translation) || !CopyVector(n.rotation, p.rotation) ||
        !CopyVector(n.scale, p.scale))
      return Fail(error, "node " + n.name + ": bad transform");
    // Only translations are scaled, together with the vertex positions below. Every matrix is
    // linear in these, so the posed model comes out scaled by `scale`.
    for (float& t : p.translation) t *= scale;
  }
  for (const tinygltf::Material& mat : m.materials) {
    // Materials keep the file's numbering, so a primitive's material index is used unchanged.
    ModelMaterial& mm = out->materials.emplace_back();
    mm.name = mat.name;
    if (!CopyVector(mat.pbrMetallicRoughness.baseColorFactor, mm.diffuse) || !CopyVector(mat.emissiveFactor, mm.emissive))
      return Fail(error, "material " + mat.name + ": bad colour");
  }
  // A mesh named by two nodes is read, counted and stored once for each node.
  std::size_t totalVertices = 0, totalIndices = 0;  // over every primitive, each node's copy counted
  for (std::size_t k = 0; k < order.size(); ++k) {
    int mesh = m.nodes[static_cast<std::size_t>(order[k])].mesh;
    if (mesh < 0) continue;
    if (mesh >= static_cast<int>(m.meshes.size())) return Fail(error, "node names a missing mesh");
    for (const tinygltf::Primitive& prim : m.meshes[static_cast<std::size_t>(mesh)].primitives) {
      // Only triangle lists are taken; strips and fans are refused.
      if (prim.mode != TINYGLTF_MODE_TRIANGLES) return Fail(error, "only triangles are supported");
      if (prim.material < 0 || prim.material >= static_cast<int>(m.materials.size()))
        return Fail(error, "primitive without a material");
      auto pos = prim.attributes.find("POSITION");
      if (pos == prim.attributes.end()) return Fail(error, "primitive without positions");
      std::vector<float> positions, normals, uvs;
      if (!ReadFloats(m, pos->second, TINYGLTF_TYPE_VEC3, &positions)) return Fail(error, "bad positions");
      // POSITION is VEC3, so three floats make one vertex.
      const std::size_t count = positions.size() / 3;
      totalVertices += count;
      if (totalVertices > kMaxVertices) return PastBound(error, "too many vertices");
      auto nor = prim.attributes.find("NORMAL");
      // Normals may be absent, but when present there must be exactly one per vertex.
      if (nor != prim.attributes.end() && (!ReadFloats(m, nor->second, TINYGLTF_TYPE_VEC3, &normals) || normals.size() != count * 3))
        return Fail(error, "bad normals");
      auto uv = prim.attributes.find("TEXCOORD_0");
      if (uv != prim.attributes.end() && (!ReadFloats(m, uv->second, TINYGLTF_TYPE_VEC2, &uvs) || uvs.size() != count * 2))
        return Fail(error, "bad texture coordinates");
      // Checked before adding, so at most kMaxPrimitives are ever stored.
      if (out->primitives.size() == kMaxPrimitives) return PastBound(error, "too many primitives");
      ModelPrimitive& p = out->primitives.emplace_back();
      // The primitive belongs to the part number, not the node index.
      p.part = static_cast<int>(k);
      p.material = prim.material;
      if (!ReadIndices(m, prim.indices, count, &p.indices)) return Fail(error, "bad indices");
      totalIndices += p.indices.size();
      if (totalIndices > 3 * kMaxVertices) return PastBound(error, "too many indices");
      p.vertices.resize(count);
      for (std::size_t v = 0; v < count; ++v) {
        Vertex3D& x = p.vertices[v];
        x.px = positions[v * 3] * scale;
        x.py = positions[v * 3 + 1] * scale;
        x.pz = positions[v * 3 + 2] * scale;
        // Without normals each vertex faces +y, as (0, 1, 0).
        x.nx = normals.empty() ? 0.0f : normals[v * 3];
        x.ny = normals.empty() ? 1.0f : normals[v * 3 + 1];
        x.nz = normals.empty() ? 0.0f : normals[v * 3 + 2];
        // Without texture coordinates every vertex samples (0, 0).
        x.u = uvs.empty() ? 0.0f : uvs[v * 2];
        x.v = uvs.empty() ? 0.0f : uvs[v * 2 + 1];
      }
    }
  }
  // The bounding sphere of the rest pose, in model space.
  std::vector<glm::mat4> global(out->parts.size());
  // Parts come parent-first, so a parent's global matrix is always ready before its children's.
  for (std::size_t k = 0; k < out->parts.size(); ++k) {
    const ModelPart& p = out->parts[k];
    const glm::mat4 local = PartMatrix(Vector(p.translation), Rotation(p.rotation), Vector(p.scale));
    global[k] = p.parent < 0 ? local : global[static_cast<std::size_t>(p.parent)] * local;
  }
  // The bounds start at the float extremes, so the first vertex sets both.
  glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  std::vector<glm::vec3> world;
  for (const ModelPrimitive& p : out->primitives) {
    const glm::mat4& g = global[static_cast<std::size_t>(p.part)];
    for (const Vertex3D& v : p.vertices) {
      const glm::vec3 at(g * glm::vec4(v.px, v.py, v.pz, 1.0f));
      lo = glm::min(lo, at);
      hi = glm::max(hi, at);
      world.push_back(at);
    }
  }
  // A model without vertices leaves the bound fields at ModelFile's defaults.
  if (!world.empty()) {
    // The centre is the middle of the bounding box, and the radius reaches the farthest vertex.
    // For example, vertices at x = 0 and x = 4 give centre 2 and radius 2.
    const glm::vec3 centre = (lo + hi) / 2.0f;
    float radius2 = 0;
    for (const glm::vec3& at : world) {
      const glm::vec3 d = at - centre;
      radius2 = std::max(radius2, glm::dot(d, d));
    }
    for (int r = 0; r < 3; ++r) out->boundCentre[r] = centre[r];
    out->boundRadius = std::sqrt(radius2);
  }
  return true;
}

bool ParseMotionInto(const std::string& bytes, MotionFile* out, Refusal* error) {
  tinygltf::Model m;
  if (!Parse(bytes, &m, error)) return false;
  if (m.animations.empty()) return Fail(error, "no animation");
  // Only the first animation is read.
  const tinygltf::Animation& anim = m.animations.front();
  if (anim.channels.size() > kMaxTracks) return PastBound(error, "too many channels");
  float lastTime = 0;
  std::size_t totalValues = 0;  // channels may share a sampler, but each holds a copy of its keys
  for (const tinygltf::AnimationChannel& ch : anim.channels) {
    if (ch.target_node < 0 || ch.target_node >= static_cast<int>(m.nodes.size())) return Fail(error, "channel without a node");
    if (ch.sampler < 0 || ch.sampler >= static_cast<int>(anim.samplers.size())) return Fail(error, "channel without a sampler");
    const tinygltf::AnimationSampler& s = anim.samplers[static_cast<std::size_t>(ch.sampler)];
    MotionTrack t;
    // A track names its part by the node's name, not its index.
    t.part = m.nodes[static_cast<std::size_t>(ch.target_node)].name;
    // Translation and scale keys are VEC3, and rotation keys are VEC4 quaternions.
    int type = TINYGLTF_TYPE_VEC3;
    if (ch.target_path == "translation") t.path = TrackPath::kTranslation;
    else if (ch.target_path == "scale") t.path = TrackPath::kScale;
    else if (ch.target_path == "rotation") {
      t.path = TrackPath::kRotation;
      type = TINYGLTF_TYPE_VEC4;
    } else return Fail(error, "unsupported channel " + ch.target_path);
    // Any interpolation other than STEP or LINEAR, such as CUBICSPLINE, is refused.
    if (s.interpolation == "STEP") t.step = true;
    else if (s.interpolation != "LINEAR") return Fail(error, "unsupported interpolation " + s.interpolation);
    if (!ReadFloats(m, s.input, TINYGLTF_TYPE_SCALAR, &t.times) || t.times.empty()) return Fail(error, "bad key times");
    if (!ReadFloats(m, s.output, type, &t.values)) return Fail(error, "bad key values");
    const std::size_t width = type == TINYGLTF_TYPE_VEC4 ? 4 : 3;
    // For example, 5 rotation keys need 5 * 4 = 20 values.
    if (t.values.size() != t.times.size() * width) return Fail(error, "key count mismatch");
    totalValues += t.times.size() + t.values.size();
    if (totalValues > 4 * kMaxVertices) return PastBound(error, "too many keys");
    for (std::size_t i = 0; i < t.times.size(); ++i) {
      // Key times must lie between 0 and 3600 seconds and never go backwards; equal neighbours are
      // allowed.
      if (t.times[i] < 0 || t.times[i] > 3600 || (i && t.times[i] < t.times[i - 1])) return Fail(error, "bad key times");
    }
    lastTime = std::max(lastTime, t.times.back());
    out->tracks.push_back(std::move(t));
  }
  // The last key time is converted at 60 frames per second: 1.5 seconds gives frame 90.
  out->lastFrame = static_cast<int>(std::lround(lastTime * 60.0f));
  return true;
}

// A file that fails leaves nothing half read behind.
template <typename File, typename ParseInto>
bool ParseWhole(const std::string& bytes, File* out, Refusal* refusal, ParseInto parseInto) {
  *out = File{};
  // The output was emptied before the parse and is emptied again on failure, so a caller never
  // sees a partly filled file.
  if (parseInto(bytes, out, refusal)) return true;
  *out = File{};
  return false;
}

// Reads and parses a game path; a file that is refused is named on stderr.
template <typename File, typename ParseInto>
bool LoadWhole(const char* gamePath, File* out, std::string* error, ParseInto parseInto) {
  // The refusal kind starts as unreadable, so a failure that names no kind is reported that way.
  Refusal refusal{error};
  std::string bytes;
  if (ReadWhole(gamePath, &bytes, &refusal) && ParseWhole(bytes, out, &refusal, parseInto)) return true;
  *out = File{};
  RefuseMedia(gamePath, refusal.kind);
  return false;
}

// A model's parse at a scale, as ParseWhole and LoadWhole call it.
auto ModelAt(float scale) {
  // Captures the scale, so the parse takes the same three arguments as ParseMotionInto.
  return [scale](const std::string& bytes, ModelFile* out, Refusal* refusal) {
    return ParseModelInto(bytes, scale, out, refusal);
  };
}

}  // namespace

// Parses bytes already in memory; unlike the Load functions, nothing is reported through
// RefuseMedia.
bool ParseModel(const std::string& bytes, float scale, ModelFile* out, std::string* error) {
  Refusal refusal{error};
  return ParseWhole(bytes, out, &refusal, ModelAt(scale));
}

bool ParseMotion(const std::string& bytes, MotionFile* out, std::string* error) {
  Refusal refusal{error};
  return ParseWhole(bytes, out, &refusal, ParseMotionInto);
}

bool LoadModelFile(const char* gamePath, float scale, ModelFile* out, std::string* error) {
  return LoadWhole(gamePath, out, error, ModelAt(scale));
}

bool LoadMotionFile(const char* gamePath, MotionFile* out, std::string* error) {
  return LoadWhole(gamePath, out, error, ParseMotionInto);
}

// `out` receives 3 floats, or 4 for a rotation. The track must hold at least one key, which the
// loader ensures.
void SampleTrack(const MotionTrack& track, int frame, float* out) {
  const std::size_t width = track.path == TrackPath::kRotation ? 4 : 3;
  const float t = static_cast<float>(frame) / 60.0f;
  const std::vector<float>& times = track.times;
  // `hi` is the first key strictly after t. For example, times {0, 1, 2} and frame 90 give t = 1.5
  // and hi = 2.
  std::size_t hi = static_cast<std::size_t>(std::upper_bound(times.begin(), times.end(), t) - times.begin());
  // Before the first key or at and after the last, the nearest end key is held.
  if (hi == 0 || hi == times.size()) {
    std::size_t k = hi == 0 ? 0 : times.size() - 1;
    for (std::size_t c = 0; c < width; ++c) out[c] = track.values[k * width + c];
    return;
  }
  const std::size_t lo = hi - 1;
  const float span = times[hi] - times[lo];
  // A step track keeps the earlier key until the next one is reached. In the example, f = (1.5 -
  // 1) / 1 = 0.5.
  const float f = track.step || span <= 0 ? 0.0f : (t - times[lo]) / span;
  const float* a = &track.values[lo * width];
  const float* b = &track.values[hi * width];
  float sign = 1;
  // A quaternion q and -q give the same rotation. Negating b when their dot product is negative
  // blends along the shorter way.
  if (width == 4) {  // the shorter way round
    float dot = a[0] * b[0] + a[1] * b[1] + a[2] * b[2] + a[3] * b[3];
    if (dot < 0) sign = -1;
  }
  float len = 0;
  for (std::size_t c = 0; c < width; ++c) {
    out[c] = a[c] + (sign * b[c] - a[c]) * f;
    len += out[c] * out[c];
  }
  // The blended quaternion is scaled back to unit length. A zero-length result is left as it is.
  if (width == 4 && len > 0) {
    len = std::sqrt(len);
    for (std::size_t c = 0; c < 4; ++c) out[c] /= len;
  }
}

}  // namespace qm::e3d
