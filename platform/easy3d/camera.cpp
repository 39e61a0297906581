// E3DSetCameraPos, E3DSetCameraDeg, E3DSetProjection.
#include "platform/easy3d/easy3d_3d.h"
#include "platform/easy3d/world_3d.h"

using namespace qm::e3d;

int E3DSetCameraPos(D3DXVECTOR3 pos) {
  Camera3D& c = TheWorld().camera;
  c.x = pos.x;
  c.y = pos.y;
  c.z = pos.z;
  // Each change bumps the version: Gl3D::Use re-uploads a program's camera uniforms only when it
  // differs from the last one it saw.
  ++c.version;
  return 0;
}

int E3DSetCameraDeg(float yaw, float pitch) {
  Camera3D& c = TheWorld().camera;
  c.yaw = yaw;
  c.pitch = pitch;
  ++c.version;
  return 0;
}

// Stored as given; ProjectionMatrix swaps in defaults for unusable values.
int E3DSetProjection(float nearZ, float farZ, float fovDegrees) {
  Camera3D& c = TheWorld().camera;
  c.nearZ = nearZ;
  c.farZ = farZ;
  c.fovDegrees = fovDegrees;
  ++c.version;
  return 0;
}
