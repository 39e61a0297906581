/*
 * Compiles a vertex and a fragment shader from their source pieces and links them into one
 * program. Any compile or link log goes to SDL's error log, and 0 comes back in place of a program
 * name. The shader objects are released whatever the outcome, so a caller only ever owns the
 * program.
 */
#include "platform/easy3d/gl_program.h"

#include <SDL.h>

#include <string>
#include <vector>

namespace qm::e3d {

namespace {

GLuint Compile(GLenum type, std::initializer_list<const char*> source) {
  const std::vector<const char*> pieces(source);
  GLuint shader = glCreateShader(type);
  // With null lengths, GL reads each piece as a NUL-terminated string and joins them in list order
  // into one source.
  glShaderSource(shader, static_cast<GLsizei>(pieces.size()), pieces.data(), nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  char log[1024] = {};
  glGetShaderInfoLog(shader, sizeof log, nullptr, log);
  SDL_LogError(SDL_LOG_CATEGORY_RENDER, "shader: %s", log);
  glDeleteShader(shader);
  return 0;
}

}  // namespace

GLuint LinkProgram(std::initializer_list<const char*> vertexSource, std::initializer_list<const char*> fragmentSource) {
  GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource);
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource);
  GLuint program = 0;
  // When either stage failed no program is made, but the stage that did compile is still deleted
  // below.
  if (vs && fs) {
    program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
      char log[1024] = {};
      glGetProgramInfoLog(program, sizeof log, nullptr, log);
      SDL_LogError(SDL_LOG_CATEGORY_RENDER, "shader program: %s", log);
      glDeleteProgram(program);
      program = 0;
    }
  }
  // Deleting attached shaders after the link only flags them; GL frees them together with the
  // program.
  if (vs) glDeleteShader(vs);
  if (fs) glDeleteShader(fs);
  return program;
}

}  // namespace qm::e3d
