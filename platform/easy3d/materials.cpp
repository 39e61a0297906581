// Textures for models, materials and the parts' texture offsets.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/easy3d/easy3d_3d.h"
#include "platform/easy3d/kit_state.h"
#include "platform/easy3d/world_3d.h"

using namespace qm::e3d;

namespace {

// Returns null for an unknown model or for a materialNo outside 0 to size minus 1.
Material3D* FindMaterial(int modelId, int materialNo) {
  auto& models = TheWorld().models;
  auto it = models.find(modelId);
  if (it == models.end() || materialNo < 0 || materialNo >= static_cast<int>(it->second.materials.size())) return nullptr;
  return &it->second.materials[static_cast<std::size_t>(materialNo)];
}

// out must hold three floats; the colour's alpha is not used.
void SetRgb(float* out, const E3DCOLOR4UC& colour) {
  Rgba c = ToRgba(colour);
  out[0] = c.r / 255.0f;
  out[1] = c.g / 255.0f;
  out[2] = c.b / 255.0f;
}

// Expects 4 bytes per texel with alpha in the fourth byte, as RGBA32 has. Rows are stepped by
// pitch because they may be padded. An alpha below 128 counts as see-through.
bool HasClearTexels(SDL_Surface* rgba) {
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x) {
      if (row[x * 4 + 3] < 128) return true;
    }
  }
  return false;
}

// Keeps only the fractional part, in [0, 1). For example, 1.25 gives 0.25 and -0.25 gives 0.75.
// NaN or infinity gives 0, and a result that rounds up to 1.0 becomes 0.
float Wrap(float f) {
  if (!std::isfinite(f)) return 0;
  f -= std::floor(f);
  return f >= 1.0f ? 0.0f : f;
}

}  // namespace

// An id and a texture entry are made even when the picture can't be loaded. The id is still
// returned, but the result is 1.
int E3DCreateTexture(const char* path, int, int mode, int* textureId) {
  if (textureId) *textureId = 0;
  if (!Running()) return 1;
  Kit& k = TheKit();
  int id = NewId();
  Texture3D& t = TheWorld().textures[id];
  t.path = path ? path : "";
  // Mode 2 is kept, and any other mode becomes 0.
  t.mode = mode == 2 ? 2 : 0;
  if (SDL_Surface* picture = LoadPicture(path)) {
    // An opaque texture with see-through texels is cut out texel by texel; one without any
    // is drawn plainly (which lets the renderer skip hidden surfaces early).
    if (t.mode == 0 && HasClearTexels(picture)) t.mode = 1;
    t.texture = k.backend->CreateTexture(picture);
    SDL_FreeSurface(picture);
    k.backend->PrepareTexture3D(t.texture);
  }
  if (textureId) *textureId = id;
  return t.texture ? 0 : 1;
}

// The backend may already be gone after E3DBye; the entry is erased either way.
int E3DDestroyTexture(int textureId) {
  auto& textures = TheWorld().textures;
  auto it = textures.find(textureId);
  if (it == textures.end()) return 1;
  Kit& k = TheKit();
  if (k.backend) {
    if (it->second.texture) k.backend->DestroyTexture(it->second.texture);
    k.backend->NoteRelease(textureId, &it->second.path);
  }
  textures.erase(it);
  return 0;
}

// Names are matched against the model file's materials, and the first match wins.
int E3DGetMaterialNoByName(int modelId, const char* name, int* materialNo) {
  if (materialNo) *materialNo = -1;
  auto& models = TheWorld().models;
  auto it = models.find(modelId);
  if (it == models.end() || !name) return 1;
  const auto& materials = it->second.file.materials;
  for (std::size_t i = 0; i < materials.size(); ++i) {
    if (materials[i].name == name) {
      if (materialNo) *materialNo = static_cast<int>(i);
      return 0;
    }
  }
  return 1;
}

int E3DSetTextureToMaterial(int modelId, int materialNo, int textureId) {
  Material3D* m = FindMaterial(modelId, materialNo);
  if (!m) return 1;
  m->textureId = textureId;
  return 0;
}

int E3DSetMaterialAlpha(int modelId, int materialNo, float alpha) {
  Material3D* m = FindMaterial(modelId, materialNo);
  if (!m) return 1;
  // Clamped to the range 0 to 1, so 1.5 gives 1 and -0.2 gives 0. A non-finite alpha gives 1.
  m->alpha = std::isfinite(alpha) ? std::fmin(1.0f, std::fmax(0.0f, alpha)) : 1.0f;
  return 0;
}

int E3DSetMaterialSpecular(int modelId, int materialNo, int, E3DCOLOR4UC colour) {
  Material3D* m = FindMaterial(modelId, materialNo);
  if (!m) return 1;
  SetRgb(m->specular, colour);
  return 0;
}

int E3DSetMaterialEmissive(int modelId, int materialNo, int, E3DCOLOR4UC colour) {
  Material3D* m = FindMaterial(modelId, materialNo);
  if (!m) return 1;
  SetRgb(m->emissive, colour);
  return 0;
}

// Only vertexNo -1, meaning the whole part, is accepted. Offsets add up and wrap, so an offset of
// 0.9 moved by 0.2 becomes about 0.1.
int E3DSetUV(int modelId, int partNo, int vertexNo, D3DXVECTOR2 uv, int) {
  auto& models = TheWorld().models;
  auto it = models.find(modelId);
  if (it == models.end() || vertexNo != -1 || partNo < 0 || partNo >= static_cast<int>(it->second.parts.size())) return 1;
  Part3D& p = it->second.parts[static_cast<std::size_t>(partNo)];
  p.uOffset = Wrap(p.uOffset + uv.x);
  p.vOffset = Wrap(p.vOffset + uv.y);
  return 0;
}
