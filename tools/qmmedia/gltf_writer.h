// Writes models (.sig) and motions (.qua) as glTF 2.0 text with the buffer embedded as a
// data URI: nodes named as the game's parts, materials named "mat1", "mat2", one
// animation whose channels target nodes by name. Output is deterministic.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace qmmedia {

struct GltfVertex {
  float p[3], n[3], uv[2];
};

struct GltfPrimitive {
  int material = 0;
  std::vector<GltfVertex> vertices;
  std::vector<std::uint32_t> indices;
};

struct GltfNode {
  std::string name;
  int parent = -1;
  std::array<float, 3> translation{0, 0, 0};
  std::vector<GltfPrimitive> primitives;  // empty: no mesh
};

struct GltfMaterial {
  std::string name;
  std::array<float, 4> colour{1, 1, 1, 1};
};

struct GltfModel {
  std::vector<GltfNode> nodes;
  std::vector<GltfMaterial> materials;
};

// One animated property of a node: times in seconds, values 3 (translation) or 4
// (rotation quaternion x, y, z, w) a key.
struct GltfChannel {
  std::string node;
  std::string path;  // "translation" or "rotation"
  std::vector<float> times, values;
};

struct GltfMotion {
  std::vector<GltfChannel> channels;
};

std::string ModelToGltf(const GltfModel& model);
std::string MotionToGltf(const GltfMotion& motion);
void WriteText(const std::filesystem::path& out, const std::string& text);  // throws Failure

}  // namespace qmmedia
