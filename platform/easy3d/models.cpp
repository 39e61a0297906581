// Models: loading, placing, the view test and drawing.
#include <glm/glm.hpp>
#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/ext/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/easy3d/camera_math.h"
#include "platform/easy3d/easy3d_3d.h"
#include "platform/easy3d/kit_state.h"
#include "platform/easy3d/part_transform.h"
#include "platform/easy3d/world_3d.h"

using namespace qm::e3d;

namespace {

// The pointer stays valid until that model is erased.
Model3D* Find(int modelId) {
  auto& models = TheWorld().models;
  auto it = models.find(modelId);
  return it == models.end() ? nullptr : &it->second;
}

// The entry and its id are kept even when the file fails to load, with meshes made for whatever
// primitives were read. Only diffuse, all four values, and emissive come from the file; specular
// keeps Material3D's default. The part slots match the file's parts one to one.
int Load(const char* path, float scale, int* modelId) {
  if (modelId) *modelId = 0;
  if (!Running()) return 1;
  Kit& k = TheKit();
  int id = NewId();
  Model3D& m = TheWorld().models[id];
  m.path = path ? path : "";
  m.loadScale = scale;
  std::string error;
  bool ok = LoadModelFile(path, scale, &m.file, &error);
  // meshes[i] belongs to primitives[i], and E3DRender relies on that order.
  for (const ModelPrimitive& p : m.file.primitives) m.meshes.push_back(k.backend->CreateMesh(p));
  m.materials.resize(m.file.materials.size());
  for (std::size_t i = 0; i < m.materials.size(); ++i) {
    std::copy(std::begin(m.file.materials[i].diffuse), std::end(m.file.materials[i].diffuse), m.materials[i].diffuse);
    std::copy(std::begin(m.file.materials[i].emissive), std::end(m.file.materials[i].emissive), m.materials[i].emissive);
  }
  m.parts.resize(m.file.parts.size());
  if (modelId) *modelId = id;
  return ok ? 0 : 1;
}

// Translation, then Y, X and Z rotations in degrees, then scale. A point is therefore scaled
// first, then rotated about Z, X and Y, then moved.
glm::mat4 ModelMatrix(const Model3D& m) {
  glm::mat4 world = glm::translate(glm::mat4(1.0f), glm::vec3(m.pos[0], m.pos[1], m.pos[2]));
  world = glm::rotate(world, glm::radians(m.dir[1]), glm::vec3(0, 1, 0));
  world = glm::rotate(world, glm::radians(m.dir[0]), glm::vec3(1, 0, 0));
  world = glm::rotate(world, glm::radians(m.dir[2]), glm::vec3(0, 0, 1));
  return glm::scale(world, glm::vec3(m.scale[0], m.scale[1], m.scale[2]));
}

// Each part's transform in model space, posed by the current motion frame: the rest pose,
// each track applied once to its part (a later track of a part wins), then the parts
// composed. Parts are numbered parents first, so a parent's transform is always worked out
// before its children's.
void PosePart(const Model3D& m, std::vector<PartPose3D>& poses, float* globals) {
  // When no motion is selected, or its id is unknown, the rest pose is used.
  const Motion3D* motion = nullptr;
  if (auto it = m.motions.find(m.motion); it != m.motions.end()) motion = &it->second;
  const std::size_t count = m.file.parts.size();
  poses.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    const ModelPart& p = m.file.parts[i];
    poses[i] = {Vector(p.translation), Rotation(p.rotation), Vector(p.scale)};
  }
  if (motion) {
    for (std::size_t k = 0; k < motion->file.tracks.size(); ++k) {
      const int part = motion->trackPart[k];
      // Tracks whose part name matched no part are stored as -1 and skipped here.
      if (part < 0 || static_cast<std::size_t>(part) >= count) continue;
      const MotionTrack& track = motion->file.tracks[k];
      PartPose3D& pose = poses[static_cast<std::size_t>(part)];
      float v[4];
      SampleTrack(track, m.frame, v);
      // Sampled translations are multiplied by the model's load scale.
      if (track.path == TrackPath::kTranslation) pose.translation = glm::vec3(v[0], v[1], v[2]) * m.loadScale;
      // Samples are stored x, y, z, w, and glm::quat takes w first.
      if (track.path == TrackPath::kRotation) pose.rotation = glm::quat(v[3], v[0], v[1], v[2]);
      if (track.path == TrackPath::kScale) pose.scale = glm::vec3(v[0], v[1], v[2]);
    }
  }
  for (std::size_t i = 0; i < count; ++i) {
    const ModelPart& p = m.file.parts[i];
    const PartPose3D& pose = poses[i];
    // The per-part scale set by E3DSetScale multiplies the posed scale.
    const glm::vec3 s = pose.scale * glm::vec3(m.parts[i].scale[0], m.parts[i].scale[1], m.parts[i].scale[2]);
    const glm::mat4 local = PartMatrix(pose.translation, pose.rotation, s);
    // The parent's global transform is read back from the buffer. For example, part 2 with parent
    // 0 gets globals[32..47] = globals[0..15] × local.
    const glm::mat4 global = p.parent < 0 ? local : glm::make_mat4(globals + 16 * p.parent) * local;
    std::memcpy(globals + 16 * i, glm::value_ptr(global), sizeof(float) * 16);
  }
}

}  // namespace

int E3DSigLoad(const char* path, int, float scale, int* modelId) { return Load(path, scale, modelId); }

int E3DLoadSigFileAsGround(const char* path, float scale, int, int* modelId) { return Load(path, scale, modelId); }

int E3DDestroyHandlerSet(int modelId) {
  Model3D* m = Find(modelId);
  if (!m) return 1;
  Kit& k = TheKit();
  if (k.backend) {
    for (int mesh : m->meshes) k.backend->DestroyMesh(mesh);
    k.backend->NoteRelease(modelId, &m->path);
  }
  TheWorld().models.erase(modelId);
  return 0;
}

int E3DGetPartNoByName(int modelId, const char* name, int* partNo) {
  if (partNo) *partNo = -1;
  Model3D* m = Find(modelId);
  if (!m || !name) return 1;
  for (std::size_t i = 0; i < m->file.parts.size(); ++i) {
    if (m->file.parts[i].name == name) {
      if (partNo) *partNo = static_cast<int>(i);
      return 0;
    }
  }
  return 1;
}

int E3DSetPos(int modelId, D3DXVECTOR3 pos) {
  Model3D* m = Find(modelId);
  if (!m) return 1;
  m->pos[0] = pos.x;
  m->pos[1] = pos.y;
  m->pos[2] = pos.z;
  return 0;
}

int E3DSetDir(int modelId, D3DXVECTOR3 degrees) {
  Model3D* m = Find(modelId);
  if (!m) return 1;
  m->dir[0] = degrees.x;
  m->dir[1] = degrees.y;
  m->dir[2] = degrees.z;
  return 0;
}

int E3DSetScale(int modelId, int partNo, D3DXVECTOR3 scale, int) {
  Model3D* m = Find(modelId);
  if (!m) return 1;
  float* target = nullptr;
  if (partNo == -1) target = m->scale;
  else if (partNo >= 0 && partNo < static_cast<int>(m->parts.size())) target = m->parts[static_cast<std::size_t>(partNo)].scale;
  if (!target) return 1;
  target[0] = scale.x;
  target[1] = scale.y;
  target[2] = scale.z;
  return 0;
}

// Tests the bounding sphere against the six planes taken from the rows of the view-projection
// matrix. The centre is moved by the model matrix, and the radius grows with the largest absolute
// model scale; part scales are not counted. The result is also stored on the model for E3DRender.
// A height of 0 uses an aspect ratio of 1.
int E3DChkInView(int, int modelId, int* inView) {
  Model3D* m = Find(modelId);
  if (!m) {
    if (inView) *inView = 0;
    return 1;
  }
  const Camera3D& cam = TheWorld().camera;
  const Kit& k = TheKit();
  const glm::mat4 world = ModelMatrix(*m);
  const glm::vec3 centre(world * glm::vec4(m->file.boundCentre[0], m->file.boundCentre[1], m->file.boundCentre[2], 1.0f));
  const float grow = std::max({std::fabs(m->scale[0]), std::fabs(m->scale[1]), std::fabs(m->scale[2])});
  const float radius = m->file.boundRadius * grow;
  // The sphere against the six planes of the view, in clip space of the centre.
  const glm::mat4 viewProj = ProjectionMatrix(cam, k.height > 0 ? static_cast<float>(k.width) / k.height : 1.0f) * ViewMatrix(cam);
  const glm::vec4 rows[4] = {glm::row(viewProj, 0), glm::row(viewProj, 1), glm::row(viewProj, 2), glm::row(viewProj, 3)};
  const glm::vec4 planes[6] = {rows[3] + rows[0], rows[3] - rows[0], rows[3] + rows[1],
                               rows[3] - rows[1], rows[3] + rows[2], rows[3] - rows[2]};
  // A model with no bound radius and no primitives is never reported as visible.
  bool visible = m->file.boundRadius > 0 || !m->file.primitives.empty();
  for (const glm::vec4& p : planes) {
    const float len = glm::length(glm::vec3(p));
    // A degenerate plane with zero-length normal is skipped.
    if (len <= 0) continue;
    // A sphere is outside when it lies wholly behind a plane. For example, a signed distance of -3
    // with radius 2 is outside, while -1 is not.
    if ((glm::dot(glm::vec3(p), centre) + p.w) / len < -radius) visible = false;
  }
  m->inView = visible;
  if (inView) *inView = visible ? 1 : 0;
  return 0;
}

// Poses the parts and fills the world's shared partGlobals and primitives buffers, which DrawModel
// receives by pointer. These buffers are reused by the next render, so whatever keeps them must
// copy them.
int E3DRender(int, int modelId, int translucent, int lit, int, int) {
  Model3D* m = Find(modelId);
  if (!m || !Running()) return 1;
  World3D& w = TheWorld();
  // 16 floats per part.
  w.partGlobals.resize(m->file.parts.size() * 16);
  PosePart(*m, w.partPoses, w.partGlobals.data());
  const glm::mat4 world = ModelMatrix(*m);
  w.primitives.resize(m->file.primitives.size());
  for (std::size_t i = 0; i < m->file.primitives.size(); ++i) {
    const ModelPrimitive& prim = m->file.primitives[i];
    PrimitiveDraw3D& d = w.primitives[i];
    d.mesh = m->meshes[i];
    // The primitive's part global, then the model matrix.
    const glm::mat4 full = world * glm::make_mat4(w.partGlobals.data() + 16 * prim.part);
    std::memcpy(d.world, glm::value_ptr(full), sizeof d.world);
    // The inverse-transpose keeps normals perpendicular under non-uniform scale.
    const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(full)));
    std::memcpy(d.normal, glm::value_ptr(normal), sizeof d.normal);
    const Material3D& mat = m->materials[static_cast<std::size_t>(prim.material)];
    d.material = prim.material;
    d.part = prim.part;
    d.materialName = &m->file.materials[static_cast<std::size_t>(prim.material)].name;
    d.partName = &m->file.parts[static_cast<std::size_t>(prim.part)].name;
    d.texture = 0;
    d.textureMode = 0;
    d.texturePath = nullptr;
    // An unset or destroyed texture id leaves the primitive untextured.
    if (auto t = w.textures.find(mat.textureId); t != w.textures.end()) {
      d.texture = t->second.texture;
      d.textureMode = t->second.mode;
      d.texturePath = &t->second.path;
    }
    for (int c = 0; c < 3; ++c) {
      d.diffuse[c] = mat.diffuse[c];
      d.specular[c] = mat.specular[c];
      d.emissive[c] = mat.emissive[c];
    }
    // Material alpha scales the file's diffuse alpha, so 0.5 × 0.8 gives 0.4.
    d.diffuse[3] = mat.diffuse[3] * mat.alpha;
    d.uOffset = m->parts[static_cast<std::size_t>(prim.part)].uOffset;
    d.vOffset = m->parts[static_cast<std::size_t>(prim.part)].vOffset;
  }
  ModelDraw3D draw;
  draw.model = modelId;
  draw.path = &m->path;
  std::copy(std::begin(m->pos), std::end(m->pos), draw.pos);
  std::copy(std::begin(m->dir), std::end(m->dir), draw.dir);
  std::copy(std::begin(m->scale), std::end(m->scale), draw.scale);
  draw.motion = m->motion;
  draw.frame = m->frame;
  draw.translucent = translucent != 0;
  draw.lit = lit != 0;
  // This is whatever the last E3DChkInView stored; it is not recomputed here.
  draw.inView = m->inView;
  draw.camera = &w.camera;
  draw.lights = &w.packed;
  draw.primitives = w.primitives.data();
  draw.primitiveCount = w.primitives.size();
  TheKit().backend->DrawModel(draw);
  return 0;
}
