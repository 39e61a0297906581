/*
 * Draws the 3D pass with OpenGL: meshes are uploaded once into vertex arrays, then each model draw
 * renders its primitives with one of four shader variants chosen by cutout and highlight. Lighting
 * is per vertex, from up to eight point lights plus an ambient term. The 2D side shares the
 * context, so CreateMesh and Enter call flush2D before touching GL state, and Leave (or a mesh
 * upload outside the pass) calls restore2D. Camera and light uniforms go up per program only when
 * their version changes; per-primitive uniforms are set on every draw.
 */
#include "platform/easy3d/gl_3d.h"

#include <glm/gtc/type_ptr.hpp>

#include "platform/easy3d/camera_math.h"
#include "platform/easy3d/gl_program.h"

namespace qm::e3d {

namespace {

// How bright a lit surface is with no point light near: the far cells of a corridor stay
// dim, not black.
constexpr float kAmbient = 0.24f;

// Lighting, with the material's colour, is worked out per vertex (the flat pieces are
// finely divided for it), which keeps the per-pixel work small on a software renderer. It is two-sided: the normal is
// turned toward the eye, so a piece seen from behind (the ceiling, the far face of a wall)
// is lit like its front. Only a material with a highlight (SHINE) carries one to its pixels.
const char* kVertexShader = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 texCoord;
uniform mat4 viewProj;
uniform mat4 world;
uniform mat3 normalMatrix;
uniform vec2 uvOffset;
uniform int lit;
uniform vec3 eye;
uniform vec3 specular;
uniform vec3 emissive;
uniform vec4 diffuse;
uniform float ambient;
uniform int lightCount;
uniform vec4 lightPos[8];
uniform vec3 lightColour[8];
out vec2 uv;
out vec3 light;
#ifdef SHINE
out vec3 shine;
#endif
void main() {
  vec4 p = world * vec4(position, 1.0);
  uv = texCoord + uvOffset;
  gl_Position = viewProj * p;
  light = diffuse.rgb;
#ifdef SHINE
  shine = vec3(0.0);
#endif
  if (lit == 0) return;
  vec3 n = normalize(normalMatrix * normal);
  vec3 toEye = normalize(eye - p.xyz);
  if (dot(n, toEye) < 0.0) n = -n;
  light = vec3(ambient) + emissive;
  for (int i = 0; i < lightCount; ++i) {
    vec3 d = lightPos[i].xyz - p.xyz;
    float dist = length(d);
    float range = lightPos[i].w;
    if (dist >= range) continue;
    float f = 1.0 - (dist * dist) / (range * range);
    float fall = f * f;
    vec3 l = d / max(dist, 0.001);
    float facing = max(dot(n, l), 0.0);
    light += lightColour[i] * fall * (0.35 + 0.65 * facing);
#ifdef SHINE
    vec3 h = normalize(l + toEye);
    shine += lightColour[i] * specular * fall * pow(max(dot(n, h), 0.0), 24.0);
#endif
  }
  light *= diffuse.rgb;
}
)";

// Cutout drops texels under half alpha; texture alpha counts only in mode 2 and is multiplied by
// the material alpha; the highlight is added after the texel, so it is not tinted by it.
const char* kFragmentShader = R"(
in vec2 uv;
in vec3 light;
#ifdef SHINE
in vec3 shine;
#endif
uniform sampler2D picture;
uniform int textureMode;
uniform vec4 diffuse;
out vec4 fragment;
void main() {
  vec4 texel = texture(picture, uv);
#ifdef CUTOUT
  if (texel.a < 0.5) discard;
#endif
  float alpha = textureMode == 2 ? texel.a : 1.0;
#ifdef SHINE
  fragment = vec4(texel.rgb * light + shine, alpha * diffuse.a);
#else
  fragment = vec4(texel.rgb * light, alpha * diffuse.a);
#endif
}
)";

}  // namespace

// Builds four programs: index bit 1 adds CUTOUT and bit 2 adds SHINE, matching the index Draw
// picks.
Gl3D::Gl3D(std::function<GLuint(int)> textureName, std::function<void()> flush2D, std::function<void()> restore2D,
           int width, int height)
    : textureName_(std::move(textureName)),
      flush2D_(std::move(flush2D)),
      restore2D_(std::move(restore2D)),
      width_(width),
      height_(height) {
  for (int i = 0; i < 4; ++i) {
    Program& p = programs_[i];
    const char* shine = i & 2 ? "#define SHINE\n" : "";
    const char* cutout = i & 1 ? "#define CUTOUT\n" : "";
    p.id = LinkProgram({"#version 330 core\n", shine, kVertexShader}, {"#version 330 core\n", shine, cutout, kFragmentShader});
    // A uniform that a variant does not use may come back as -1; GL ignores uniform calls at that
    // location.
    auto at = [&p](const char* name) { return glGetUniformLocation(p.id, name); };
    p.viewProj = at("viewProj");
    p.world = at("world");
    p.normal = at("normalMatrix");
    p.uvOffset = at("uvOffset");
    p.eye = at("eye");
    p.diffuse = at("diffuse");
    p.specular = at("specular");
    p.emissive = at("emissive");
    p.textureMode = at("textureMode");
    p.lit = at("lit");
    p.lightCount = at("lightCount");
    p.lightPos = at("lightPos");
    p.lightColour = at("lightColour");
    p.ambient = at("ambient");
  }
  // A 1 x 1 white texture stands in for a missing one, so texel.rgb is 1 and the light alone
  // colours the piece.
  const std::uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

Gl3D::~Gl3D() {
  // Mesh numbers run from 1 to size; DestroyMesh skips slots already emptied.
  for (int i = 1; i <= static_cast<int>(meshes_.size()); ++i) DestroyMesh(i);
  glDeleteTextures(1, &white_);
  for (Program& p : programs_) glDeleteProgram(p.id);
}

int Gl3D::CreateMesh(const ModelPrimitive& p) {
  // Binding buffers here would disturb the pending 2D batch, so it is flushed first.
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
  // Attribute offsets of 0, 12 and 24 bytes: three floats of position, three of normal, then two
  // of texture coordinate.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex3D), reinterpret_cast<void*>(0));
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex3D), reinterpret_cast<void*>(12));
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex3D), reinterpret_cast<void*>(24));
  for (GLuint a = 0; a < 3; ++a) glEnableVertexAttribArray(a);
  m.indexCount = static_cast<GLsizei>(p.indices.size());
  meshes_.push_back(m);
  if (!active_) restore2D_();  // the 2D side's vertex array and buffer again
  // The number is the slot index plus one, never 0; slots are never reused, so each new number is
  // higher than the last.
  return static_cast<int>(meshes_.size());
}

void Gl3D::DestroyMesh(int mesh) {
  // Out-of-range or already destroyed numbers are ignored; the emptied slot stays, so other meshes
  // keep their numbers.
  if (mesh < 1 || mesh > static_cast<int>(meshes_.size())) return;
  Mesh& m = meshes_[static_cast<std::size_t>(mesh - 1)];
  if (!m.vao) return;
  glDeleteBuffers(1, &m.vbo);
  glDeleteBuffers(1, &m.ebo);
  glDeleteVertexArrays(1, &m.vao);
  m = Mesh{};
}

void Gl3D::PrepareTexture(GLuint texture) {
  // Texture 0 is ignored. Repeat wrapping lets UV offsets scroll past 1, and mipmaps are built
  // from the picture already in the texture, so this must follow the upload.
  if (!texture) return;
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

void Gl3D::Enter() {
  flush2D_();
  // The 2D side used its own program, so the program cache is cleared; blend_ set to -1 makes the
  // first Draw set blending and depth writes.
  current_ = nullptr;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // No culling: the shader lights both sides, so back faces such as ceilings must be drawn.
  glDisable(GL_CULL_FACE);
  glActiveTexture(GL_TEXTURE0);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  blend_ = -1;
  active_ = true;
}

void Gl3D::Leave() {
  if (!active_) return;
  // Translucent draws may have turned depth writes off; they go back on, which clearing the depth
  // buffer also needs.
  glDepthMask(GL_TRUE);
  active_ = false;
  restore2D_();
}

// Each program keeps its own camera and light versions because uniforms belong to a program: after
// a camera move, each of the four re-uploads when it is next used.
void Gl3D::Use(Program& p, const ModelDraw3D& d) {
  if (current_ != &p) {
    glUseProgram(p.id);
    current_ = &p;
  }
  if (d.camera && d.camera->version != p.cameraVersion) {
    p.cameraVersion = d.camera->version;
    float aspect = height_ > 0 ? static_cast<float>(width_) / static_cast<float>(height_) : 1.0f;
    glm::mat4 viewProj = ProjectionMatrix(*d.camera, aspect) * ViewMatrix(*d.camera);
    glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3f(p.eye, d.camera->x, d.camera->y, d.camera->z);
    glUniform1f(p.ambient, kAmbient);
  }
  if (d.lights && d.lights->version != p.lightsVersion) {
    p.lightsVersion = d.lights->version;
    float pos[4 * Lights3D::kMax], colour[3 * Lights3D::kMax];
    for (int i = 0; i < d.lights->count; ++i) {
      const PointLight3D& l = d.lights->lights[i];
      pos[i * 4] = l.x;
      pos[i * 4 + 1] = l.y;
      pos[i * 4 + 2] = l.z;
      // The range rides in w. The shader's falloff is (1 - d²/r²)²: range 100 at distance 50 gives
      // 0.5625; range 0 turns a light off, since dist >= range always holds.
      pos[i * 4 + 3] = l.range;
      colour[i * 3] = l.r;
      colour[i * 3 + 1] = l.g;
      colour[i * 3 + 2] = l.b;
    }
    glUniform1i(p.lightCount, d.lights->count);
    // Only `count` entries are uploaded; with none, the arrays are left as they were, unused
    // because lightCount is 0.
    if (d.lights->count > 0) {
      glUniform4fv(p.lightPos, d.lights->count, pos);
      glUniform3fv(p.lightColour, d.lights->count, colour);
    }
  }
}

void Gl3D::Draw(const ModelDraw3D& d) {
  // The first model draw after 2D work enters the 3D pass.
  if (!active_) Enter();
  const int blend = d.translucent ? 1 : 0;
  if (blend != blend_) {
    if (blend) glEnable(GL_BLEND);
    else glDisable(GL_BLEND);
    glDepthMask(blend ? GL_FALSE : GL_TRUE);
    blend_ = blend;
  }
  GLuint bound = 0;
  for (std::size_t i = 0; i < d.primitiveCount; ++i) {
    const PrimitiveDraw3D& prim = d.primitives[i];
    // Primitives naming no live mesh, or one with no indices, are skipped.
    if (prim.mesh < 1 || prim.mesh > static_cast<int>(meshes_.size())) continue;
    const Mesh& m = meshes_[static_cast<std::size_t>(prim.mesh - 1)];
    if (!m.vao || m.indexCount == 0) continue;
    GLuint texture = textureName_(prim.texture);
    const int mode = texture ? prim.textureMode : 0;
    const bool shine = prim.specular[0] > 0.0f || prim.specular[1] > 0.0f || prim.specular[2] > 0.0f;
    Program& p = programs_[(mode == 1 ? 1 : 0) + (shine ? 2 : 0)];
    Use(p, d);
    // bound starts at 0 on each draw, so the first primitive always binds; later ones bind only
    // when the texture changes.
    if ((texture ? texture : white_) != bound) {
      bound = texture ? texture : white_;
      glBindTexture(GL_TEXTURE_2D, bound);
    }
    glUniform1i(p.lit, d.lit ? 1 : 0);
    glUniformMatrix4fv(p.world, 1, GL_FALSE, prim.world);
    glUniformMatrix3fv(p.normal, 1, GL_FALSE, prim.normal);
    glUniform2f(p.uvOffset, prim.uOffset, prim.vOffset);
    glUniform4fv(p.diffuse, 1, prim.diffuse);
    glUniform3fv(p.specular, 1, prim.specular);
    glUniform3fv(p.emissive, 1, prim.emissive);
    glUniform1i(p.textureMode, mode);
    glBindVertexArray(m.vao);
    glDrawElements(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr);
  }
}

}  // namespace qm::e3d
