// The gl backend's 3D pass: model meshes, the lit shader and its state. The 2D side calls
// Leave before it draws again; the 3D side flushes the 2D batch when it takes over.
#pragma once

#include "platform/internal.h"

#include <epoxy/gl.h>

#include <functional>
#include <vector>

#include "platform/easy3d/backend_3d.h"

namespace qm::e3d {

class Gl3D {
 public:
  // `textureName` maps a backend texture number to its GL name (0 when none); `flush2D`
  // draws what the 2D batch holds; `restore2D` binds the 2D side's state again.
  Gl3D(std::function<GLuint(int)> textureName, std::function<void()> flush2D, std::function<void()> restore2D,
       int width, int height);
  ~Gl3D();
  Gl3D(const Gl3D&) = delete;
  Gl3D& operator=(const Gl3D&) = delete;

  int CreateMesh(const ModelPrimitive& primitive);
  void DestroyMesh(int mesh);
  void PrepareTexture(GLuint texture);
  void Draw(const ModelDraw3D& draw);

  bool Active() const { return active_; }
  // Hands the GL state back to the 2D side (depth writes on again, 2D state bound).
  void Leave();

 private:
  struct Mesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei indexCount = 0;
  };
  // Four builds of the one shader: plain or with texels under half alpha cut out (a shader
  // that can discard keeps Mesa from rejecting hidden fragments before shading), each
  // without or with a highlight (index + 2).
  struct Program {
    GLuint id = 0;
    GLint viewProj, world, normal, uvOffset, eye, diffuse, specular, emissive, textureMode, lit, lightCount,
        lightPos, lightColour, ambient;
    int cameraVersion = -1, lightsVersion = -1;
  };
  void Enter();
  void Use(Program& p, const ModelDraw3D& draw);

  std::function<GLuint(int)> textureName_;
  std::function<void()> flush2D_, restore2D_;
  int width_, height_;
  Program programs_[4];
  Program* current_ = nullptr;
  GLuint white_ = 0;
  std::vector<Mesh> meshes_;  // by mesh number - 1
  bool active_ = false;
  int blend_ = -1;  // 1 translucent, 0 opaque, -1 unknown
};

}  // namespace qm::e3d
