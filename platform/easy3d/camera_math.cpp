/*
 * Turns the kit's camera (position, yaw, pitch and projection settings) into left-handed view and
 * projection matrices, with fallbacks for degenerate settings.
 */
#include "platform/easy3d/camera_math.h"

#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

namespace qm::e3d {

glm::vec3 CameraForward(const Camera3D& c) {
  const float yaw = glm::radians(c.yaw), pitch = glm::radians(c.pitch);
  return {std::sin(yaw) * std::cos(pitch), std::sin(pitch), -std::cos(yaw) * std::cos(pitch)};
}

glm::mat4 ViewMatrix(const Camera3D& c) {
  const glm::vec3 eye(c.x, c.y, c.z);
  const glm::vec3 forward = CameraForward(c);
  // Straight up or down, "up" turns with the yaw.
  glm::vec3 up(0, 1, 0);
  // At pitch near ±90 the forward is almost parallel to world up, which lookAt cannot use, so up
  // becomes the level yaw direction.
  if (std::fabs(forward.y) > 0.999f) {
    const float yaw = glm::radians(c.yaw);
    up = glm::vec3(std::sin(yaw), 0, -std::cos(yaw));
  }
  return glm::lookAtLH(eye, eye + forward, up);
}

glm::mat4 ProjectionMatrix(const Camera3D& c, float aspect) {
  // Unusable values fall back: a near of 0 becomes 1, a far not beyond near becomes twice near, a
  // fov outside 1 to 179 becomes 60.
  float nearZ = c.nearZ > 0 ? c.nearZ : 1.0f;
  float farZ = c.farZ > nearZ ? c.farZ : nearZ * 2;
  float fov = c.fovDegrees > 1 && c.fovDegrees < 179 ? c.fovDegrees : 60.0f;
  return glm::perspectiveLH_NO(glm::radians(fov), aspect > 0 ? aspect : 1.0f, nearZ, farZ);
}

}  // namespace qm::e3d
