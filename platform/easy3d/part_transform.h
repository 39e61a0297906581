// The one transform of a model part, for the loader (the rest pose's bounds) and the
// renderer (each draw's pose): translate, rotate, scale, as a glTF node composes them.
#pragma once

#include "platform/internal.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace qm::e3d {

inline glm::mat4 PartMatrix(const glm::vec3& translation, const glm::quat& rotation, const glm::vec3& scale) {
  glm::mat4 m = glm::mat4_cast(rotation);
  for (int axis = 0; axis < 3; ++axis) m[axis] *= scale[axis];
  m[3] = glm::vec4(translation, 1.0f);
  return m;
}

// A part's values as its file stores them; a rotation there is x, y, z, w.
inline glm::vec3 Vector(const float (&v)[3]) { return {v[0], v[1], v[2]}; }
inline glm::quat Rotation(const float (&xyzw)[4]) { return {xyzw[3], xyzw[0], xyzw[1], xyzw[2]}; }

}  // namespace qm::e3d
