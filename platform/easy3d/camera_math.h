// The camera's matrices in the kit's left-handed world, shared by the view test and the gl
// backend.
#pragma once

#include "platform/internal.h"

#include <glm/glm.hpp>

#include "platform/easy3d/backend_3d.h"

namespace qm::e3d {

// The direction the camera looks: (sin yaw cos pitch, sin pitch, -cos yaw cos pitch).
glm::vec3 CameraForward(const Camera3D& camera);
glm::mat4 ViewMatrix(const Camera3D& camera);
glm::mat4 ProjectionMatrix(const Camera3D& camera, float aspect);

}  // namespace qm::e3d
