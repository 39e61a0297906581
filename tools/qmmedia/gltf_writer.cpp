/*
 * Turns a model or a motion into a glTF 2.0 JSON document whose single buffer is embedded as a
 * base64 data URI. ModelToGltf and MotionToGltf each walk their input once, and every array of
 * numbers goes through one Blob. Blob appends the bytes, pads them to four-byte boundaries,
 * records a buffer view and an accessor, and returns the accessor index that the caller stores in
 * attributes or samplers. The buffer is serialised only after all arrays are added, since its
 * length and base64 text depend on every earlier append. WriteText then stores the text on disk.
 */
#include "tools/qmmedia/gltf_writer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <limits>

#include "tools/qmmedia/generator.h"

namespace qmmedia {
namespace {

using nlohmann::json;

// Standard base64 with '=' padding: each group of up to three bytes becomes four characters, so a
// 5-byte input gives one full group and one group ending in a single '=' (8 characters).
std::string Base64(const std::vector<std::uint8_t>& bytes) {
  static const char* k = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    std::uint32_t v = static_cast<std::uint32_t>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) v |= static_cast<std::uint32_t>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) v |= bytes[i + 2];
    out += k[(v >> 18) & 63];
    out += k[(v >> 12) & 63];
    out += i + 1 < bytes.size() ? k[(v >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? k[v & 63] : '=';
  }
  return out;
}

// Builds the one buffer, its views and accessors.
class Blob {
 public:
  // Copies count floats, not elements, into the buffer; the accessor count is count divided by
  // components, so 12 floats as VEC3 give 4 elements. When bounds is set, min and max are kept per
  // component by taking i modulo components.
  int Floats(const float* data, std::size_t count, int components, json* accessors, json* views, bool bounds) {
    Align();
    std::size_t offset = bytes_.size();
    bytes_.resize(offset + count * sizeof(float));
    std::memcpy(bytes_.data() + offset, data, count * sizeof(float));
    views->push_back({{"buffer", 0}, {"byteOffset", offset}, {"byteLength", count * sizeof(float)}});
    static const char* types[] = {"", "SCALAR", "VEC2", "VEC3", "VEC4"};
    // 5126 is the glTF code for 32-bit float; the types table is indexed by component count.
    json a = {{"bufferView", views->size() - 1},
              {"componentType", 5126},
              {"count", count / static_cast<std::size_t>(components)},
              {"type", types[components]}};
    if (bounds) {
      std::vector<float> lo(static_cast<std::size_t>(components), std::numeric_limits<float>::max());
      std::vector<float> hi(static_cast<std::size_t>(components), -std::numeric_limits<float>::max());
      for (std::size_t i = 0; i < count; ++i) {
        std::size_t c = i % static_cast<std::size_t>(components);
        lo[c] = std::min(lo[c], data[i]);
        hi[c] = std::max(hi[c], data[i]);
      }
      a["min"] = lo;
      a["max"] = hi;
    }
    accessors->push_back(a);
    return static_cast<int>(accessors->size() - 1);
  }
  // Indices are written as 32-bit unsigned integers (glTF component type 5125), one SCALAR element
  // each.
  int Indices(const std::vector<std::uint32_t>& indices, json* accessors, json* views) {
    Align();
    std::size_t offset = bytes_.size();
    bytes_.resize(offset + indices.size() * 4);
    std::memcpy(bytes_.data() + offset, indices.data(), indices.size() * 4);
    views->push_back({{"buffer", 0}, {"byteOffset", offset}, {"byteLength", indices.size() * 4}});
    accessors->push_back({{"bufferView", views->size() - 1}, {"componentType", 5125}, {"count", indices.size()},
                          {"type", "SCALAR"}});
    return static_cast<int>(accessors->size() - 1);
  }
  // Call only after every Floats and Indices call, because the length and data URI cover only the
  // bytes appended so far.
  json Buffer() const {
    return json::array({{{"byteLength", bytes_.size()},
                         {"uri", "data:application/octet-stream;base64," + Base64(bytes_)}}});
  }

 private:
  // Pads with zeros so each view's byteOffset is a multiple of four, matching the size of float
  // and uint32 components.
  void Align() {
    while (bytes_.size() % 4) bytes_.push_back(0);
  }
  std::vector<std::uint8_t> bytes_;
};

json Asset() { return {{"version", "2.0"}, {"generator", "qmmedia"}}; }

}  // namespace

std::string ModelToGltf(const GltfModel& model) {
  json doc, accessors = json::array(), views = json::array(), meshes = json::array(), nodes = json::array();
  Blob blob;
  std::vector<json> children(model.nodes.size(), json::array());
  json roots = json::array();
  // A node becomes a child only of an earlier node; a parent that is negative or not before the
  // node makes it a scene root, so the hierarchy cannot form a cycle. For example, parents {-1, 0,
  // 7} give roots [0, 2] and node 0 children [1].
  for (std::size_t i = 0; i < model.nodes.size(); ++i) {
    int parent = model.nodes[i].parent;
    if (parent >= 0 && parent < static_cast<int>(i)) children[static_cast<std::size_t>(parent)].push_back(i);
    else roots.push_back(i);
  }
  for (std::size_t i = 0; i < model.nodes.size(); ++i) {
    const GltfNode& n = model.nodes[i];
    json node = {{"name", n.name}};
    // A zero translation is left out, since glTF treats a missing translation as zero.
    if (n.translation != std::array<float, 3>{0, 0, 0}) node["translation"] = n.translation;
    if (!children[i].empty()) node["children"] = children[i];
    // Each node with primitives gets its own mesh, indexed by its position in meshes; nodes
    // without primitives carry no mesh key.
    if (!n.primitives.empty()) {
      json prims = json::array();
      for (const GltfPrimitive& p : n.primitives) {
        std::vector<float> pos, nor, uv;
        // Vertices are split into three flat arrays so each attribute gets its own tightly packed
        // view.
        for (const GltfVertex& v : p.vertices) {
          pos.insert(pos.end(), v.p, v.p + 3);
          nor.insert(nor.end(), v.n, v.n + 3);
          uv.insert(uv.end(), v.uv, v.uv + 2);
        }
        json attributes = {{"POSITION", blob.Floats(pos.data(), pos.size(), 3, &accessors, &views, true)},
                           {"NORMAL", blob.Floats(nor.data(), nor.size(), 3, &accessors, &views, false)},
                           {"TEXCOORD_0", blob.Floats(uv.data(), uv.size(), 2, &accessors, &views, false)}};
        prims.push_back({{"attributes", attributes},
                         {"indices", blob.Indices(p.indices, &accessors, &views)},
                         {"material", p.material}});
      }
      meshes.push_back({{"name", n.name}, {"primitives", prims}});
      node["mesh"] = meshes.size() - 1;
    }
    nodes.push_back(node);
  }
  json materials = json::array();
  // Materials keep model order, so a primitive's material index refers to the same position here;
  // all are double-sided and non-metallic, with the colour as base colour.
  for (const GltfMaterial& m : model.materials) {
    materials.push_back({{"name", m.name},
                         {"doubleSided", true},
                         {"pbrMetallicRoughness", {{"baseColorFactor", m.colour}, {"metallicFactor", 0.0}}}});
  }
  doc["asset"] = Asset();
  doc["scene"] = 0;
  doc["scenes"] = json::array({{{"nodes", roots}}});
  doc["nodes"] = nodes;
  doc["meshes"] = meshes;
  doc["materials"] = materials;
  doc["accessors"] = accessors;
  doc["bufferViews"] = views;
  doc["buffers"] = blob.Buffer();
  // dump(1) indents by one space, and nlohmann's default object type keeps keys sorted, so the
  // same input gives the same text.
  return doc.dump(1) + "\n";
}

std::string MotionToGltf(const GltfMotion& motion) {
  json doc, accessors = json::array(), views = json::array(), nodes = json::array(), samplers = json::array(),
            channels = json::array();
  Blob blob;
  std::vector<std::string> names;
  // One node is created per distinct name, in order of first appearance, and node holds the found
  // or new index. Two channels for the same name, such as translation and rotation of "arm", share
  // one node.
  for (const GltfChannel& c : motion.channels) {
    auto it = std::find(names.begin(), names.end(), c.node);
    std::size_t node = static_cast<std::size_t>(it - names.begin());
    if (it == names.end()) {
      names.push_back(c.node);
      nodes.push_back({{"name", c.node}});
    }
    // Rotation keys are quaternions of four floats; any other path is taken as three floats per
    // key.
    int width = c.path == "rotation" ? 4 : 3;
    // Key times get min/max bounds because glTF requires them on sampler input accessors.
    int input = blob.Floats(c.times.data(), c.times.size(), 1, &accessors, &views, true);
    int output = blob.Floats(c.values.data(), c.values.size(), width, &accessors, &views, false);
    samplers.push_back({{"input", input}, {"output", output}, {"interpolation", "LINEAR"}});
    channels.push_back({{"sampler", samplers.size() - 1}, {"target", {{"node", node}, {"path", c.path}}}});
  }
  json roots = json::array();
  // Every animated node is a scene root; the motion carries no hierarchy.
  for (std::size_t i = 0; i < names.size(); ++i) roots.push_back(i);
  doc["asset"] = Asset();
  doc["scene"] = 0;
  doc["scenes"] = json::array({{{"nodes", roots}}});
  doc["nodes"] = nodes;
  doc["animations"] = json::array({{{"name", "motion"}, {"samplers", samplers}, {"channels", channels}}});
  doc["accessors"] = accessors;
  doc["bufferViews"] = views;
  doc["buffers"] = blob.Buffer();
  return doc.dump(1) + "\n";
}

// Opens in binary so newlines are written unchanged; the stream state is checked after writing, so
// both a failure to open and a failure to write throw Failure.
void WriteText(const std::filesystem::path& out, const std::string& text) {
  std::ofstream f(out, std::ios::binary);
  f << text;
  if (!f) throw Failure("cannot write " + out.string());
}

}  // namespace qmmedia
