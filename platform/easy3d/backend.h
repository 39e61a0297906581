// Where the kit's drawing goes: the gl backend (OpenGL 3.3 through libepoxy) or the
// record backend (no window; every call is written to the frame record for tests). The kit
// keeps all handles and per-sprite state itself and hands the backend finished draws.
#pragma once

#include "platform/internal.h"

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/easy3d/backend_3d.h"

namespace qm::e3d {

struct Rgba {
  std::uint8_t a = 255, r = 255, g = 255, b = 255;
};

// A sprite draw: the corners in window pixels (top-left, top-right, bottom-right,
// bottom-left) with their texture coordinates, plus the state it was drawn with.
struct SpriteDraw {
  int sprite = 0;
  const std::string* path = nullptr;
  int texture = 0;  // 0: nothing to show (a picture that did not load)
  bool nearest = false;  // sampled by nearest texel, else linearly
  float x[4] = {}, y[4] = {}, u[4] = {}, v[4] = {};
  Rgba colour;
  float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
  float scaleX = 1, scaleY = 1;
  float posX = 0, posY = 0, posZ = 0;
  float rotCentreX = 0, rotCentreY = 0, rotDegrees = 0;
};

struct FontDesc {
  int height = 16;
  int width = 8;
  int weight = 400;
};

struct TextDraw {
  int font = 0;  // -1: the kit's own font
  FontDesc desc;
  int x = 0, y = 0;
  std::string_view text;  // CP932
  Rgba colour;
  int visibleChars = -1;  // -1: all
};

struct BackgroundDraw {
  int texture = 0;
  const std::string* path = nullptr;
  float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
};

class Backend {
 public:
  virtual ~Backend() = default;
  // Takes an RGBA32 picture; returns a texture number (never 0).
  virtual int CreateTexture(SDL_Surface* rgba) = 0;
  virtual void DestroyTexture(int texture) = 0;
  // The largest side of a texture it can hold.
  virtual int MaxTextureSize() const = 0;

  // A frame: BeginScene (clear, then the background if any), then in call order the 3D
  // pass, sprite batches and text; EndScene, Present.
  virtual void BeginScene(const BackgroundDraw* background) = 0;
  virtual void BeginSprite() = 0;
  virtual void DrawSprite(const SpriteDraw& draw) = 0;
  virtual void EndSprite() = 0;
  virtual void DrawText(const TextDraw& draw) = 0;
  virtual void EndScene() = 0;
  virtual bool Screenshot(const std::string& pngPath) = 0;
  virtual void Present() = 0;
  // Names a handle the game destroyed (or E3DBye, with id 0), for the record.
  virtual void NoteRelease(int, const std::string*) {}

  // The 3D half plugs in here: it adds its own virtual calls (model draws, camera, lights)
  // with a gl and a record implementation each, called between BeginScene and the first
  // sprite batch. The gl backend's 2D batch must be flushed before 3D state is touched
  // (Flush2D), and 2D state restored after (Restore2D).
  virtual void Flush2D() {}
  virtual void Restore2D() {}

  // 3D: a mesh is uploaded once per loaded model primitive (number never 0); a texture made
  // for models repeats and is mipmapped; a model draw happens at the call, with the state
  // it carries.
  virtual int CreateMesh(const ModelPrimitive&) { return 0; }
  virtual void DestroyMesh(int) {}
  virtual void PrepareTexture3D(int) {}
  virtual void DrawModel(const ModelDraw3D&) {}
};

std::unique_ptr<Backend> MakeGlBackend(SDL_Window* window, int width, int height);
std::unique_ptr<Backend> MakeRecordBackend(int width, int height);

}  // namespace qm::e3d
