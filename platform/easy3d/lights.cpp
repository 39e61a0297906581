// E3DCreateLight, E3DSetPointLight, E3DDestroyLight.
#include "platform/easy3d/easy3d_3d.h"
#include "platform/easy3d/kit_state.h"
#include "platform/easy3d/world_3d.h"

using namespace qm::e3d;

// Each change to the light set is followed by PackLights, so the packed list the renderer reads
// stays current.
int E3DCreateLight(int* lightId) {
  int id = NewId();
  TheWorld().lights[id] = PointLight3D{};
  if (lightId) *lightId = id;
  PackLights();
  return 0;
}

int E3DSetPointLight(int lightId, D3DXVECTOR3 pos, float range, E3DCOLOR4UC colour) {
  auto it = TheWorld().lights.find(lightId);
  if (it == TheWorld().lights.end()) return 1;
  Rgba c = ToRgba(colour);
  // Each colour byte becomes a value from 0 to 1, so 255 gives 1.0 and 128 gives about 0.502.
  it->second = PointLight3D{pos.x, pos.y, pos.z, range, c.r / 255.0f, c.g / 255.0f, c.b / 255.0f};
  PackLights();
  return 0;
}

int E3DDestroyLight(int lightId) {
  // The lights are repacked only when something was actually erased; an unknown id still returns
  // 0.
  if (TheWorld().lights.erase(lightId)) PackLights();
  return 0;
}
