// The gl backend: every 2D draw is a textured quad in one streamed vertex buffer, flushed
// when the texture changes, so call order is draw order.
#include <SDL_image.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/easy3d/backend.h"
#include "platform/easy3d/frame_fence.h"
#include "platform/easy3d/gl_3d.h"
#include "platform/easy3d/gl_program.h"
#include "platform/easy3d/glyph_cache.h"
#include "platform/easy3d/hidden_quads.h"
#include "platform/easy3d/text_layout.h"
#include "platform/runtime/video_failure.h"

namespace qm::e3d {

namespace {

// Quads collected before they are uploaded in one piece and drawn.
constexpr int kMaxQuads = 4096;

const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 texCoord;
layout(location = 2) in vec4 colour;
uniform vec2 pixelToClip;
out vec2 uv;
out vec4 tint;
void main() {
  gl_Position = vec4(position.x * pixelToClip.x - 1.0, 1.0 - position.y * pixelToClip.y, 0.0, 1.0);
  uv = texCoord;
  tint = colour;
}
)";

const char* kFragmentShader = R"(#version 330 core
in vec2 uv;
in vec4 tint;
uniform sampler2D picture;
out vec4 fragment;
void main() { fragment = texture(picture, uv) * tint; }
)";

struct Vertex {
  float x, y, u, v;
  std::uint8_t r, g, b, a;
};

// The part of a picture, in texture coordinates, whose texels and their neighbours are all
// fully clear (a window frame's inside): a sprite drawn over it leaves those pixels as they
// are, so it need not be filled.
struct ClearInside {
  bool any = false;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

// The clear rectangle around the picture's centre, grown one side at a time while the
// next row or column along it is clear, then kept one texel inside its edges (linear
// sampling reaches one texel out). Only a large one is worth splitting a quad for.
ClearInside FindClearInside(const SDL_Surface* rgba) {
  const int w = rgba->w, h = rgba->h;
  auto clear = [rgba](int x, int y) {
    return static_cast<const std::uint8_t*>(rgba->pixels)[static_cast<std::ptrdiff_t>(y) * rgba->pitch + x * 4 + 3] == 0;
  };
  ClearInside inside;
  if (w < 16 || h < 16 || !clear(w / 2, h / 2)) return inside;
  int left = w / 2, right = w / 2, top = h / 2, bottom = h / 2;
  auto columnClear = [&](int x) {
    for (int y = top; y <= bottom; ++y)
      if (!clear(x, y)) return false;
    return true;
  };
  auto rowClear = [&](int y) {
    for (int x = left; x <= right; ++x)
      if (!clear(x, y)) return false;
    return true;
  };
  for (bool grew = true; grew;) {
    grew = false;
    if (left > 0 && columnClear(left - 1)) --left, grew = true;
    if (right < w - 1 && columnClear(right + 1)) ++right, grew = true;
    if (top > 0 && rowClear(top - 1)) --top, grew = true;
    if (bottom < h - 1 && rowClear(bottom + 1)) ++bottom, grew = true;
  }
  if ((right - left - 1) * 4 < w || (bottom - top - 1) * 4 < h) return inside;
  inside.any = true;
  inside.u0 = static_cast<float>(left + 1) / static_cast<float>(w);
  inside.u1 = static_cast<float>(right) / static_cast<float>(w);
  inside.v0 = static_cast<float>(top + 1) / static_cast<float>(h);
  inside.v1 = static_cast<float>(bottom) / static_cast<float>(h);
  return inside;
}

// Whether every texel of an RGBA32 picture is opaque.
bool AllOpaque(const SDL_Surface* rgba) {
  for (int y = 0; y < rgba->h; ++y) {
    const std::uint8_t* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x)
      if (row[x * 4 + 3] != 255) return false;
  }
  return true;
}

// A run of quads with one texture, one way of sampling it (0: the texture's own) and
// blending on or off.
struct DrawRun {
  GLuint texture;
  GLuint sampler;
  bool blend;
  int firstQuad;
  int quads;
};

class GlBackend : public Backend {
 public:
  GlBackend(SDL_Window* window, SDL_GLContext context, int width, int height)
      : window_(window), context_(context), width_(width), height_(height) {
    SDL_GL_SetSwapInterval(0);
    program_ = LinkProgram({kVertexShader}, {kFragmentShader});
    pixelToClip_ = glGetUniformLocation(program_, "pixelToClip");

    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, kMaxQuads * 6 * sizeof(Vertex), nullptr, GL_STREAM_DRAW);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(0));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(8));
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(16));
    for (GLuint a = 0; a < 3; ++a) glEnableVertexAttribArray(a);
    // Sprites of one picture share its texture and may sample it each their own way. A
    // point-sampled picture stays point-sampled at its size and above, but drawn smaller
    // (at 640 x 480 the game draws at 0.8) it is filtered: picked point by point, texels
    // would drop out whole and the strokes of its letters with them.
    glGenSamplers(2, samplers_);
    for (int nearest = 0; nearest < 2; ++nearest) {
      glSamplerParameteri(samplers_[nearest], GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glSamplerParameteri(samplers_[nearest], GL_TEXTURE_MAG_FILTER, nearest ? GL_NEAREST : GL_LINEAR);
      glSamplerParameteri(samplers_[nearest], GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glSamplerParameteri(samplers_[nearest], GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);
    GLint stencilBits = 0;
    glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, GL_STENCIL, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE,
                                          &stencilBits);
    stencil_ = stencilBits > 0;
    batch_.reserve(kMaxQuads * 6);
    runs_.reserve(1024);
    boxes_.reserve(kMaxQuads);
    occludes_.reserve(kMaxQuads);
    hidden_.reserve(kMaxQuads);
    glyphs_ = std::make_unique<GlyphCache>();
    Restore2D();
    scene3d_ = std::make_unique<Gl3D>([this](int t) { GLuint* p = Texture(t); return p ? *p : 0u; },
                                      [this] { Flush(); }, [this] { Restore2D(); }, width, height);
  }

  ~GlBackend() override {
    frameFence_.reset();
    scene3d_.reset();
    glyphs_.reset();
    for (auto& t : textures_) {
      if (t) glDeleteTextures(1, &t);
    }
    glDeleteSamplers(2, samplers_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteProgram(program_);
    SDL_GL_DeleteContext(context_);
  }

  int CreateTexture(SDL_Surface* rgba) override {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    textures_.push_back(texture);
    clearInsides_.push_back(FindClearInside(rgba));
    opaque_.push_back(AllOpaque(rgba));
    return static_cast<int>(textures_.size());
  }

  void DestroyTexture(int texture) override {
    GLuint* t = Texture(texture);
    if (!t || !*t) return;
    if (background_.waiting) ShowBackground();
    Flush();
    glDeleteTextures(1, t);
    *t = 0;
  }

  int MaxTextureSize() const override { return maxTextureSize_; }

  void BeginScene(const BackgroundDraw* background) override {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    scene3d_->Leave();
    glViewport(0, 0, w, h);
    glClearColor(0, 0, 0, 1);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | (stencil_ ? GL_STENCIL_BUFFER_BIT : 0));
    Restore2D();
    background_.waiting = false;
    scene3d_->MarkCoverage(false);
    if (!background) return;
    GLuint* t = Texture(background->texture);
    if (!t || !*t) return;
    // The background waits for what comes next: 2D quads, which an opaque picture may
    // cover it under, or opaque 3D pieces, which write their pixels before it and mark them
    // so that it fills only the rest.
    background_ = WaitingBackground{true, false, *t, {background->u0, background->u1, background->u1, background->u0},
                                    {background->v0, background->v0, background->v1, background->v1}};
  }

  void BeginSprite() override {}
  void EndSprite() override {}

  void DrawSprite(const SpriteDraw& d) override {
    GLuint* t = Texture(d.texture);
    if (!t || !*t || d.colour.a == 0) return;
    const GLuint sampler = samplers_[d.nearest ? 1 : 0];
    if (DrawAroundClearInside(*t, sampler, d)) return;
    // An opaque picture at full alpha needs no blending; drawn as an upright rectangle it
    // hides whatever the batch holds under it.
    QuadFill fill = QuadFill::kBlended;
    if (d.colour.a == 255 && opaque_[static_cast<std::size_t>(d.texture - 1)]) {
      const bool box = d.x[0] == d.x[3] && d.x[1] == d.x[2] && d.y[0] == d.y[1] && d.y[2] == d.y[3];
      fill = box ? QuadFill::kOpaqueBox : QuadFill::kOpaque;
    }
    Quad(*t, sampler, d.x, d.y, d.u, d.v, d.colour, fill);
  }

  void DrawText(const TextDraw& d) override {
    if (d.colour.a == 0) return;
    const int cellHeight = d.desc.height;
    const float cellWidth = static_cast<float>(d.desc.width);
    const bool bold = d.desc.weight >= 600;
    LayoutText(d.text, d.visibleChars, [&](const TextCell& cell) {
      if (cell.code == ' ') return;
      const GlyphCache::Glyph& g = glyphs_->Get(cellHeight, bold, cell.code);
      if (!g.texture) return;
      float left = static_cast<float>(d.x) + cell.column * cellWidth;
      float top = static_cast<float>(d.y + cell.line * cellHeight);
      float right = left + cellWidth * (cell.wide ? 2 : 1);
      float bottom = top + static_cast<float>(cellHeight);
      float x[4] = {left, right, right, left};
      float y[4] = {top, top, bottom, bottom};
      float u[4] = {g.u0, g.u1, g.u1, g.u0};
      float v[4] = {g.v0, g.v0, g.v1, g.v1};
      Quad(g.texture, 0, x, y, u, v, d.colour, QuadFill::kBlended);
    });
  }

  void EndScene() override {
    if (background_.waiting) ShowBackground();
    Flush();
  }

  bool Screenshot(const std::string& pngPath) override {
    if (background_.waiting) ShowBackground();
    Flush();
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!image) return false;
    for (int row = 0; row < h; ++row) {
      std::memcpy(static_cast<std::uint8_t*>(image->pixels) + static_cast<std::size_t>(row) * image->pitch,
                  pixels.data() + static_cast<std::size_t>(h - 1 - row) * w * 4, static_cast<std::size_t>(w) * 4);
    }
    bool ok = IMG_SavePNG(image, pngPath.c_str()) == 0;
    SDL_FreeSurface(image);
    return ok;
  }

  void Present() override {
    if (background_.waiting) ShowBackground();
    Flush();
    SDL_GL_SwapWindow(window_);
    frameFence_->AfterSwap();
  }

  void Flush2D() override {
    if (background_.waiting) ShowBackground();
    Flush();
  }

  int CreateMesh(const ModelPrimitive& p) override { return scene3d_->CreateMesh(p); }
  void DestroyMesh(int mesh) override { scene3d_->DestroyMesh(mesh); }
  void PrepareTexture3D(int texture) override {
    if (GLuint* t = Texture(texture)) scene3d_->PrepareTexture(*t);
  }
  void DrawModel(const ModelDraw3D& d) override {
    if (background_.waiting) {
      // A translucent piece blends over the background: it must be there first.
      if (d.translucent || !stencil_) {
        ShowBackground();
      } else if (!background_.covered) {
        background_.covered = true;
        scene3d_->MarkCoverage(true);
      }
    }
    scene3d_->Draw(d);
  }

  void Restore2D() override {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_);
    glUniform2f(pixelToClip_, 2.0f / static_cast<float>(width_), 2.0f / static_cast<float>(height_));
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glActiveTexture(GL_TEXTURE0);
  }

 private:
  GLuint* Texture(int texture) {
    if (texture < 1 || texture > static_cast<int>(textures_.size())) return nullptr;
    return &textures_[static_cast<std::size_t>(texture - 1)];
  }

  // An upright, unflipped sprite over a picture with a clear inside is drawn as the strips
  // around the part of it that the inside covers; false when it is drawn whole.
  bool DrawAroundClearInside(GLuint texture, GLuint sampler, const SpriteDraw& d) {
    const ClearInside& in = clearInsides_[static_cast<std::size_t>(d.texture - 1)];
    if (!in.any) return false;
    const bool upright = d.x[0] == d.x[3] && d.x[1] == d.x[2] && d.y[0] == d.y[1] && d.y[2] == d.y[3] &&
                         d.u[0] == d.u[3] && d.u[1] == d.u[2] && d.v[0] == d.v[1] && d.v[2] == d.v[3];
    const float su0 = d.u[0], su1 = d.u[1], sv0 = d.v[0], sv1 = d.v[2];
    if (!upright || su1 <= su0 || sv1 <= sv0 || d.x[1] <= d.x[0] || d.y[2] <= d.y[0]) return false;
    const float hu0 = std::max(in.u0, su0), hu1 = std::min(in.u1, su1);
    const float hv0 = std::max(in.v0, sv0), hv1 = std::min(in.v1, sv1);
    if (hu1 <= hu0 || hv1 <= hv0) return false;
    auto xAt = [&](float u) { return d.x[0] + (u - su0) / (su1 - su0) * (d.x[1] - d.x[0]); };
    auto yAt = [&](float v) { return d.y[0] + (v - sv0) / (sv1 - sv0) * (d.y[2] - d.y[0]); };
    const float xs[4] = {d.x[0], xAt(hu0), xAt(hu1), d.x[1]};
    const float ys[4] = {d.y[0], yAt(hv0), yAt(hv1), d.y[2]};
    const float us[4] = {su0, hu0, hu1, su1};
    const float vs[4] = {sv0, hv0, hv1, sv1};
    // Columns 0..3 and rows 0..3 of that grid, the middle cell left out.
    auto piece = [&](int c0, int c1, int r0, int r1) {
      if (xs[c1] <= xs[c0] || ys[r1] <= ys[r0]) return;
      const float x[4] = {xs[c0], xs[c1], xs[c1], xs[c0]}, y[4] = {ys[r0], ys[r0], ys[r1], ys[r1]};
      const float u[4] = {us[c0], us[c1], us[c1], us[c0]}, v[4] = {vs[r0], vs[r0], vs[r1], vs[r1]};
      Quad(texture, sampler, x, y, u, v, d.colour, QuadFill::kBlended);
    };
    piece(0, 3, 0, 1);
    piece(0, 1, 1, 2);
    piece(2, 3, 1, 2);
    piece(0, 3, 2, 3);
    return true;
  }

  // How a quad's pixels come out: blended over the screen; opaque (every pixel its own,
  // drawn without blending); or opaque and exactly its bounding box, hiding what lies under it.
  enum class QuadFill { kBlended, kOpaque, kOpaqueBox };

  void Quad(GLuint texture, GLuint sampler, const float* x, const float* y, const float* u, const float* v, Rgba c,
            QuadFill fill) {
    if (background_.waiting) ShowBackground();
    if (scene3d_->Active()) scene3d_->Leave();
    if (batch_.size() + 6 > batch_.capacity()) Flush();
    int quad = static_cast<int>(batch_.size() / 6);
    const bool blend = fill == QuadFill::kBlended;
    if (runs_.empty() || runs_.back().texture != texture || runs_.back().sampler != sampler ||
        runs_.back().blend != blend) {
      runs_.push_back(DrawRun{texture, sampler, blend, quad, 0});
    }
    ++runs_.back().quads;
    // Two triangles: corners 0 1 2 and 0 2 3.
    for (int i : {0, 1, 2, 0, 2, 3}) batch_.push_back(Vertex{x[i], y[i], u[i], v[i], c.r, c.g, c.b, c.a});
    boxes_.push_back(PixelBox{std::min({x[0], x[1], x[2], x[3]}), std::min({y[0], y[1], y[2], y[3]}),
                              std::max({x[0], x[1], x[2], x[3]}), std::max({y[0], y[1], y[2], y[3]})});
    occludes_.push_back(fill == QuadFill::kOpaqueBox);
    anyOccluder_ = anyOccluder_ || fill == QuadFill::kOpaqueBox;
  }

  // The waiting background, drawn before what comes next. After opaque 3D pieces, which
  // are drawn without blending and have marked the stencil where they wrote, it fills only
  // the pixels none of them wrote: the same picture as drawn first and overwritten. Else it
  // is queued as the batch's first quad.
  void ShowBackground() {
    background_.waiting = false;
    const float x[4] = {0, static_cast<float>(width_), static_cast<float>(width_), 0};
    const float y[4] = {0, 0, static_cast<float>(height_), static_cast<float>(height_)};
    if (!background_.covered) {
      Quad(background_.texture, 0, x, y, background_.u, background_.v, Rgba{}, QuadFill::kOpaqueBox);
      return;
    }
    scene3d_->MarkCoverage(false);
    scene3d_->Leave();
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_EQUAL, 0, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    Quad(background_.texture, 0, x, y, background_.u, background_.v, Rgba{}, QuadFill::kOpaque);
    Flush();
    glDisable(GL_STENCIL_TEST);
  }

  // Uploads the collected quads, less those a later opaque one hides, in one piece into fresh
  // storage (no wait for draws still queued on the old one) and draws the runs in order.
  void Flush() {
    if (batch_.empty()) return;
    if (anyOccluder_) LeaveOutHidden();
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.size() * sizeof(Vertex)), batch_.data(),
                 GL_STREAM_DRAW);
    bool blending = true;  // as Restore2D leaves it
    for (const DrawRun& run : runs_) {
      if (run.quads == 0) continue;
      if (run.blend != blending) {
        if (run.blend) glEnable(GL_BLEND);
        else glDisable(GL_BLEND);
        blending = run.blend;
      }
      glBindTexture(GL_TEXTURE_2D, run.texture);
      glBindSampler(0, run.sampler);
      glDrawArrays(GL_TRIANGLES, run.firstQuad * 6, run.quads * 6);
    }
    if (!blending) glEnable(GL_BLEND);
    glBindSampler(0, 0);  // the 3D pass samples by its textures' own settings
    batch_.clear();
    runs_.clear();
    boxes_.clear();
    occludes_.clear();
    anyOccluder_ = false;
  }

  // Drops the hidden quads from the batch, keeping the others in order in their runs.
  void LeaveOutHidden() {
    MarkHiddenQuads(boxes_, occludes_, hidden_);
    std::size_t kept = 0;
    for (DrawRun& run : runs_) {
      const int first = run.firstQuad, count = run.quads;
      run.firstQuad = static_cast<int>(kept);
      run.quads = 0;
      for (int q = first; q < first + count; ++q) {
        if (hidden_[static_cast<std::size_t>(q)]) continue;
        if (kept != static_cast<std::size_t>(q)) {
          std::copy_n(batch_.begin() + q * 6, 6, batch_.begin() + static_cast<std::ptrdiff_t>(kept * 6));
        }
        ++kept;
        ++run.quads;
      }
    }
    batch_.resize(kept * 6);
  }

  SDL_Window* window_;
  SDL_GLContext context_;
  int width_, height_;
  GLuint program_ = 0, vao_ = 0, vbo_ = 0;
  GLint pixelToClip_ = -1;
  GLuint samplers_[2] = {0, 0};  // linear, nearest
  GLint maxTextureSize_ = 0;
  std::vector<Vertex> batch_;
  std::vector<DrawRun> runs_;
  std::vector<PixelBox> boxes_;  // by quad of the batch
  std::vector<bool> occludes_, hidden_;  // by quad of the batch
  bool anyOccluder_ = false;
  std::vector<GLuint> textures_;  // by texture number - 1; 0 once destroyed
  std::vector<ClearInside> clearInsides_;  // by texture number - 1
  std::vector<bool> opaque_;  // by texture number - 1: every texel opaque
  bool stencil_ = false;  // the window has a stencil buffer
  struct WaitingBackground {
    bool waiting = false;
    bool covered = false;  // opaque 3D pieces have marked the stencil where they wrote
    GLuint texture = 0;
    float u[4] = {}, v[4] = {};
  } background_;
  std::unique_ptr<GlyphCache> glyphs_;
  std::unique_ptr<Gl3D> scene3d_;
  std::unique_ptr<FrameFence> frameFence_ = std::make_unique<FrameFence>();
};

}  // namespace

std::unique_ptr<Backend> MakeGlBackend(SDL_Window* window, int width, int height) {
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) {
    qm::ReportVideoFailure("the window has no OpenGL 3.3 context");
    return nullptr;
  }
  SDL_GL_MakeCurrent(window, context);
  return std::make_unique<GlBackend>(window, context, width, height);
}

}  // namespace qm::e3d
