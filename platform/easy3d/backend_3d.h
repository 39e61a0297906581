// What the kit hands a backend for the 3D pass: meshes uploaded once per model load, and
// per draw the finished transforms and material state of each primitive, with the camera
// and the lights as they are at that call.
#pragma once

#include "platform/internal.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/easy3d/gltf_loader.h"

namespace qm::e3d {

struct Camera3D {
  float x = 0, y = 0, z = 0;
  float yaw = 0, pitch = 0;  // degrees; yaw 0 looks toward -Z, 90 toward +X; pitch < 0 looks down
  float nearZ = 100, farZ = 40000, fovDegrees = 60;  // vertical field of view
  int version = 0;           // changes with every change
};

struct PointLight3D {
  float x = 0, y = 0, z = 0;
  float range = 0;  // 0: off
  float r = 1, g = 1, b = 1;
};

struct Lights3D {
  static constexpr int kMax = 8;
  PointLight3D lights[kMax];
  int count = 0;
  int version = 0;
};

// One primitive of a drawn model: column-major 4 x 4 world matrix and the 3 x 3 matrix for
// its normals.
struct PrimitiveDraw3D {
  int mesh = 0;
  float world[16];
  float normal[9];
  int texture = 0;       // backend texture number, 0 = none (white)
  int textureMode = 0;   // 0: opaque; 1: opaque, texels under half alpha cut out; 2: texture alpha blends
  float diffuse[4] = {1, 1, 1, 1};  // rgb and the material alpha
  float specular[3] = {0, 0, 0};
  float emissive[3] = {0, 0, 0};
  float uOffset = 0, vOffset = 0;
  int material = 0, part = 0;
  // For the record.
  const std::string* materialName = nullptr;
  const std::string* partName = nullptr;
  const std::string* texturePath = nullptr;  // null when no texture is set
};

struct ModelDraw3D {
  int model = 0;
  const std::string* path = nullptr;
  float pos[3] = {0, 0, 0}, dir[3] = {0, 0, 0}, scale[3] = {1, 1, 1};
  int motion = 0, frame = 0;
  bool translucent = false;  // blended, depth test on, depth write off
  bool lit = true;           // lit by the point lights and the ambient term; else full bright
  bool inView = true;        // the last view test's answer (never used to skip)
  const Camera3D* camera = nullptr;
  const Lights3D* lights = nullptr;
  const PrimitiveDraw3D* primitives = nullptr;
  std::size_t primitiveCount = 0;
};

}  // namespace qm::e3d
