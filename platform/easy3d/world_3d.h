// Inside the kit: the 3D handle tables (models, textures, lights) and the camera.
#pragma once

#include "platform/internal.h"

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/easy3d/backend_3d.h"
#include "platform/easy3d/gltf_loader.h"

namespace qm::e3d {

struct Texture3D {
  std::string path;
  int texture = 0;  // backend texture number, 0 when the picture did not load
  int mode = 0;  // as drawn: 0 opaque, 1 opaque with cut-out texels, 2 blended
};

struct Motion3D {
  MotionFile file;
  std::vector<int> trackPart;  // part number per track, -1 when the model has no such part
};

struct Material3D {
  float diffuse[4] = {1, 1, 1, 1};
  float alpha = 1;
  float specular[3] = {0, 0, 0};
  float emissive[3] = {0, 0, 0};
  int textureId = 0;  // E3DCreateTexture handle
};

struct Part3D {
  float scale[3] = {1, 1, 1};
  float uOffset = 0, vOffset = 0;
};

struct Model3D {
  std::string path;
  float loadScale = 1;
  ModelFile file;
  std::vector<int> meshes;  // backend mesh per primitive
  std::vector<Material3D> materials;
  std::vector<Part3D> parts;
  float pos[3] = {0, 0, 0}, dir[3] = {0, 0, 0}, scale[3] = {1, 1, 1};
  std::unordered_map<int, Motion3D> motions;
  int motion = 0, frame = 0;
  bool inView = true;
};

// A part's translation, rotation and scale as a draw poses it.
struct PartPose3D {
  glm::vec3 translation;
  glm::quat rotation;
  glm::vec3 scale;
};

struct World3D {
  std::unordered_map<int, Model3D> models;
  std::unordered_map<int, Texture3D> textures;
  std::map<int, PointLight3D> lights;  // by handle
  Lights3D packed;                     // the first Lights3D::kMax lights that are on
  Camera3D camera;
  // Reused by every draw, so a frame allocates nothing.
  std::vector<PrimitiveDraw3D> primitives;
  std::vector<PartPose3D> partPoses;
  std::vector<float> partGlobals;  // 16 floats a part
};

World3D& TheWorld();
// Repacks the lights after a change.
void PackLights();
// Frees every model, motion, texture and light and resets the camera (E3DBye).
void Release3D();

}  // namespace qm::e3d
