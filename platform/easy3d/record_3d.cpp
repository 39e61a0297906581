/*
 * Copies one model draw into a DrawRecord that owns everything it holds. The ModelDraw3D points
 * into the world's shared buffers and strings, which the next E3DRender reuses, so each string,
 * array, light and primitive is copied into a new ModelRecord. The record then carries that
 * ModelRecord through a shared pointer, together with the model's id, path and position.
 */
#include "platform/easy3d/record_3d.h"

#include <algorithm>
#include <cstring>

namespace qm::e3d {

void FillModelRecord(DrawRecord& record, const ModelDraw3D& d) {
  auto m = std::make_shared<ModelRecord>();
  m->model = d.model;
  // A null pointer leaves the string empty; for texturePath that means no texture.
  if (d.path) m->path = *d.path;
  std::copy(std::begin(d.pos), std::end(d.pos), m->pos);
  std::copy(std::begin(d.dir), std::end(d.dir), m->dir);
  std::copy(std::begin(d.scale), std::end(d.scale), m->scale);
  m->motion = d.motion;
  m->frame = d.frame;
  m->translucent = d.translucent;
  m->lit = d.lit;
  m->inView = d.inView;
  if (d.camera) m->camera = *d.camera;
  // Only the count of packed lights is copied.
  if (d.lights) m->lights.assign(d.lights->lights, d.lights->lights + d.lights->count);
  for (std::size_t i = 0; i < d.primitiveCount; ++i) {
    const PrimitiveDraw3D& p = d.primitives[i];
    PrimitiveRecord& r = m->primitives.emplace_back();
    if (p.partName) r.part = *p.partName;
    if (p.materialName) r.material = *p.materialName;
    if (p.texturePath) r.texturePath = *p.texturePath;
    r.partNo = p.part;
    r.materialNo = p.material;
    r.textureMode = p.textureMode;
    // The world matrix is copied as its 16 column-major floats; the normal matrix and the mesh and
    // texture handles are not recorded.
    std::memcpy(r.world, p.world, sizeof r.world);
    std::copy(std::begin(p.diffuse), std::end(p.diffuse), r.diffuse);
    std::copy(std::begin(p.specular), std::end(p.specular), r.specular);
    std::copy(std::begin(p.emissive), std::end(p.emissive), r.emissive);
    r.uOffset = p.uOffset;
    r.vOffset = p.vOffset;
  }
  // The record's id, path and position repeat the model's, with the full copy attached last.
  record.id = d.model;
  record.path = m->path;
  record.x = d.pos[0];
  record.y = d.pos[1];
  record.z = d.pos[2];
  record.model = std::move(m);
}

}  // namespace qm::e3d
