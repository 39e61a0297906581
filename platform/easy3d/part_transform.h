// The one transform of a model part, for the loader (the rest pose's bounds) and the
// renderer (each draw's pose): translate, rotate, scale, as a glTF node composes them.
#pragma once

#include "platform/internal.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/easy3d/gltf_loader.h"

namespace qm::e3d {

inline glm::mat4 PartMatrix(const glm::vec3& translation, const glm::quat& rotation, const glm::vec3& scale) {
  glm::mat4 m = glm::mat4_cast(rotation);
  for (int axis = 0; axis < 3; ++axis) m[axis] *= scale[axis];
  m[3] = glm::vec4(translation, 1.0f);
  return m;
}

// The part's own place in the file (its rest pose); `rotation` there is x, y, z, w.
inline glm::vec3 RestTranslation(const ModelPart& p) { return {p.translation[0], p.translation[1], p.translation[2]}; }
inline glm::quat RestRotation(const ModelPart& p) { return {p.rotation[3], p.rotation[0], p.rotation[1], p.rotation[2]}; }
inline glm::vec3 RestScale(const ModelPart& p) { return {p.scale[0], p.scale[1], p.scale[2]}; }

}  // namespace qm::e3d
