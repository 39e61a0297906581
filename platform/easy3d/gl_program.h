// Shader programs of the gl backend, for the 2D and the 3D pass alike.
#pragma once

#include "platform/internal.h"

#include <epoxy/gl.h>

#include <initializer_list>

namespace qm::e3d {

// Compiles a vertex and a fragment shader, each from its source pieces joined in order, and
// links them; 0 when the driver refuses either (its log goes to SDL's error log).
GLuint LinkProgram(std::initializer_list<const char*> vertexSource, std::initializer_list<const char*> fragmentSource);

}  // namespace qm::e3d
