/*
 * Holds the single 3D world and keeps its packed light list and camera in step with the handle
 * tables.
 */
#include "platform/easy3d/world_3d.h"

#include "platform/easy3d/kit_state.h"

namespace qm::e3d {

World3D& TheWorld() {
  static World3D world;
  return world;
}

void PackLights() {
  World3D& w = TheWorld();
  w.packed.count = 0;
  // The light map is ordered by handle, so the lowest handles with a positive range fill the kMax
  // places and later lights are dropped.
  for (const auto& [id, light] : w.lights) {
    if (light.range <= 0 || w.packed.count == Lights3D::kMax) continue;
    w.packed.lights[w.packed.count++] = light;
  }
  // The version changes on every repack, even when the lights end up the same.
  ++w.packed.version;
}

void Release3D() {
  World3D& w = TheWorld();
  Kit& k = TheKit();
  // Backend meshes and textures are destroyed only when a backend exists; the tables are cleared
  // either way.
  if (k.backend) {
    for (auto& [id, model] : w.models) {
      for (int mesh : model.meshes) k.backend->DestroyMesh(mesh);
    }
    for (auto& [id, texture] : w.textures) {
      if (texture.texture) k.backend->DestroyTexture(texture.texture);
    }
  }
  w.models.clear();
  w.textures.clear();
  w.lights.clear();
  PackLights();
  // The camera's version is carried over and increased by one, so the reset counts as a change.
  int version = w.camera.version;
  w.camera = Camera3D{};
  w.camera.version = version + 1;
}

}  // namespace qm::e3d
