#include "platform/easy3d/gl_3d.h"

#include <glm/gtc/type_ptr.hpp>

#include "platform/easy3d/camera_math.h"

namespace qm::e3d {

namespace {

// How bright a lit surface is with no point light near: the far cells of a corridor stay
// dim, not black.
constexpr float kAmbient = 0.24f;

const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 texCoord;
uniform mat4 viewProj;
uniform mat4 world;
uniform mat3 normalMatrix;
uniform vec2 uvOffset;
out vec3 worldPos;
out vec3 worldNormal;
out vec2 uv;
void main() {
  vec4 p = world * vec4(position, 1.0);
  worldPos = p.xyz;
  worldNormal = normalMatrix * normal;
  uv = texCoord + uvOffset;
  gl_Position = viewProj * p;
}
)";

// Lighting is two-sided: the normal is turned toward the eye, so a piece seen from behind
// (the ceiling, the far face of a wall) is lit like its front.
const char* kFragmentShader = R"(#version 330 core
in vec3 worldPos;
in vec3 worldNormal;
in vec2 uv;
uniform sampler2D picture;
uniform int textureMode;
uniform int lit;
uniform vec3 eye;
uniform vec4 diffuse;
uniform vec3 specular;
uniform vec3 emissive;
uniform float ambient;
uniform int lightCount;
uniform vec4 lightPos[8];
uniform vec3 lightColour[8];
out vec4 fragment;
void main() {
  vec4 texel = texture(picture, uv);
  float alpha = texel.a;
  if (textureMode != 2) {
    if (texel.a < 0.5) discard;
    alpha = 1.0;
  }
  vec3 base = texel.rgb * diffuse.rgb;
  vec3 colour = base;
  if (lit != 0) {
    vec3 n = normalize(worldNormal);
    vec3 toEye = normalize(eye - worldPos);
    if (dot(n, toEye) < 0.0) n = -n;
    vec3 light = vec3(ambient) + emissive;
    vec3 shine = vec3(0.0);
    for (int i = 0; i < lightCount; ++i) {
      vec3 d = lightPos[i].xyz - worldPos;
      float dist = length(d);
      float range = lightPos[i].w;
      if (dist >= range) continue;
      float f = 1.0 - (dist * dist) / (range * range);
      float fall = f * f;
      vec3 l = d / max(dist, 0.001);
      float facing = max(dot(n, l), 0.0);
      light += lightColour[i] * fall * (0.35 + 0.65 * facing);
      vec3 h = normalize(l + toEye);
      shine += lightColour[i] * specular * fall * pow(max(dot(n, h), 0.0), 24.0);
    }
    colour = base * light + shine;
  }
  fragment = vec4(colour, alpha * diffuse.a);
}
)";

GLuint Compile(GLenum type, const char* source) {
  GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  return shader;
}

}  // namespace

Gl3D::Gl3D(std::function<GLuint(int)> textureName, std::function<void()> flush2D, std::function<void()> restore2D,
           int width, int height)
    : textureName_(std::move(textureName)),
      flush2D_(std::move(flush2D)),
      restore2D_(std::move(restore2D)),
      width_(width),
      height_(height) {
  GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader);
  GLuint fs = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  glDeleteShader(vs);
  glDeleteShader(fs);
  auto at = [this](const char* name) { return glGetUniformLocation(program_, name); };
  uViewProj_ = at("viewProj");
  uWorld_ = at("world");
  uNormal_ = at("normalMatrix");
  uUvOffset_ = at("uvOffset");
  uEye_ = at("eye");
  uDiffuse_ = at("diffuse");
  uSpecular_ = at("specular");
  uEmissive_ = at("emissive");
  uTextureMode_ = at("textureMode");
  uLit_ = at("lit");
  uLightCount_ = at("lightCount");
  uLightPos_ = at("lightPos");
  uLightColour_ = at("lightColour");
  uAmbient_ = at("ambient");
  const std::uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

Gl3D::~Gl3D() {
  for (int i = 1; i <= static_cast<int>(meshes_.size()); ++i) DestroyMesh(i);
  glDeleteTextures(1, &white_);
  glDeleteProgram(program_);
}

int Gl3D::CreateMesh(const ModelPrimitive& p) {
  flush2D_();
  Mesh m;
  glGenVertexArrays(1, &m.vao);
  glBindVertexArray(m.vao);
  glGenBuffers(1, &m.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(p.vertices.size() * sizeof(Vertex3D)), p.vertices.data(),
               GL_STATIC_DRAW);
  glGenBuffers(1, &m.ebo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(p.indices.size() * sizeof(std::uint32_t)),
               p.indices.data(), GL_STATIC_DRAW);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex3D), reinterpret_cast<void*>(0));
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex3D), reinterpret_cast<void*>(12));
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex3D), reinterpret_cast<void*>(24));
  for (GLuint a = 0; a < 3; ++a) glEnableVertexAttribArray(a);
  m.indexCount = static_cast<GLsizei>(p.indices.size());
  meshes_.push_back(m);
  if (!active_) restore2D_();  // the 2D side's vertex array and buffer again
  return static_cast<int>(meshes_.size());
}

void Gl3D::DestroyMesh(int mesh) {
  if (mesh < 1 || mesh > static_cast<int>(meshes_.size())) return;
  Mesh& m = meshes_[static_cast<std::size_t>(mesh - 1)];
  if (!m.vao) return;
  glDeleteBuffers(1, &m.vbo);
  glDeleteBuffers(1, &m.ebo);
  glDeleteVertexArrays(1, &m.vao);
  m = Mesh{};
}

void Gl3D::PrepareTexture(GLuint texture) {
  if (!texture) return;
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

void Gl3D::Enter() {
  flush2D_();
  glUseProgram(program_);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  glActiveTexture(GL_TEXTURE0);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  blend_ = -1;
  active_ = true;
}

void Gl3D::Leave() {
  if (!active_) return;
  glDepthMask(GL_TRUE);
  active_ = false;
  restore2D_();
}

void Gl3D::Upload(const ModelDraw3D& d) {
  if (d.camera && d.camera->version != cameraVersion_) {
    cameraVersion_ = d.camera->version;
    float aspect = height_ > 0 ? static_cast<float>(width_) / static_cast<float>(height_) : 1.0f;
    glm::mat4 viewProj = ProjectionMatrix(*d.camera, aspect) * ViewMatrix(*d.camera);
    glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3f(uEye_, d.camera->x, d.camera->y, d.camera->z);
    glUniform1f(uAmbient_, kAmbient);
  }
  if (d.lights && d.lights->version != lightsVersion_) {
    lightsVersion_ = d.lights->version;
    float pos[4 * Lights3D::kMax], colour[3 * Lights3D::kMax];
    for (int i = 0; i < d.lights->count; ++i) {
      const PointLight3D& l = d.lights->lights[i];
      pos[i * 4] = l.x;
      pos[i * 4 + 1] = l.y;
      pos[i * 4 + 2] = l.z;
      pos[i * 4 + 3] = l.range;
      colour[i * 3] = l.r;
      colour[i * 3 + 1] = l.g;
      colour[i * 3 + 2] = l.b;
    }
    glUniform1i(uLightCount_, d.lights->count);
    if (d.lights->count > 0) {
      glUniform4fv(uLightPos_, d.lights->count, pos);
      glUniform3fv(uLightColour_, d.lights->count, colour);
    }
  }
}

void Gl3D::Draw(const ModelDraw3D& d) {
  if (!active_) Enter();
  Upload(d);
  const int blend = d.translucent ? 1 : 0;
  if (blend != blend_) {
    if (blend) glEnable(GL_BLEND);
    else glDisable(GL_BLEND);
    glDepthMask(blend ? GL_FALSE : GL_TRUE);
    blend_ = blend;
  }
  glUniform1i(uLit_, d.lit ? 1 : 0);
  GLuint bound = 0;
  for (std::size_t i = 0; i < d.primitiveCount; ++i) {
    const PrimitiveDraw3D& p = d.primitives[i];
    if (p.mesh < 1 || p.mesh > static_cast<int>(meshes_.size())) continue;
    const Mesh& m = meshes_[static_cast<std::size_t>(p.mesh - 1)];
    if (!m.vao || m.indexCount == 0) continue;
    GLuint texture = textureName_(p.texture);
    if ((texture ? texture : white_) != bound) {
      bound = texture ? texture : white_;
      glBindTexture(GL_TEXTURE_2D, bound);
    }
    glUniformMatrix4fv(uWorld_, 1, GL_FALSE, p.world);
    glUniformMatrix3fv(uNormal_, 1, GL_FALSE, p.normal);
    glUniform2f(uUvOffset_, p.uOffset, p.vOffset);
    glUniform4fv(uDiffuse_, 1, p.diffuse);
    glUniform3fv(uSpecular_, 1, p.specular);
    glUniform3fv(uEmissive_, 1, p.emissive);
    glUniform1i(uTextureMode_, texture ? p.textureMode : 0);
    glBindVertexArray(m.vao);
    glDrawElements(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr);
  }
}

}  // namespace qm::e3d
