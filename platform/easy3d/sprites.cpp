// Sprites: pictures drawn by parts, with per-sprite UV, colour and rotation.
#include "platform/easy3d/kit_state.h"
#include "platform/easy3d/sprite_geometry.h"

using namespace qm::e3d;

namespace {

Sprite* FindSprite(int id) {
  auto& sprites = TheKit().sprites;
  auto it = sprites.find(id);
  return it == sprites.end() ? nullptr : &it->second;
}

}  // namespace

// A null path is stored as an empty string. AcquirePicture shares the picture and fills
// sprite.file with what ReleasePicture later needs. The result is 0 whatever picture comes back.
int E3DCreateSprite(const char* path, int, const E3DCOLOR4UC*, int* spriteId) {
  if (!Running()) return 1;
  Sprite sprite;
  sprite.path = path ? path : "";
  const SharedPicture& picture = AcquirePicture(path, &sprite.file);
  sprite.texture = picture.texture;
  sprite.width = picture.width;
  sprite.height = picture.height;
  int id = NewId();
  TheKit().sprites.emplace(id, std::move(sprite));
  if (spriteId) *spriteId = id;
  return 0;
}

// The size is the picture's pixel size, unaffected by the sprite's UV span.
int E3DGetSpriteSize(int spriteId, int* width, int* height) {
  Sprite* s = FindSprite(spriteId);
  if (!s) return 1;
  if (width) *width = s->width;
  if (height) *height = s->height;
  return 0;
}

int E3DSetTextureMinMagFilter(int, int, int spriteId, int minFilter, int magFilter) {
  Sprite* s = FindSprite(spriteId);
  if (!s) return 1;
  // Nearest sampling needs both filters to be 1; any other pair turns it off.
  s->nearest = minFilter == 1 && magFilter == 1;
  return 0;
}

int E3DBeginSprite() {
  if (!Running()) return 1;
  TheKit().backend->BeginSprite();
  return 0;
}

int E3DEndSprite() {
  if (!Running()) return 1;
  TheKit().backend->EndSprite();
  return 0;
}

// The span is stored unchecked; PlaceSprite rejects an empty or reversed span at render time.
int E3DSetSpriteUV(int spriteId, float leftU, float rightU, float topV, float bottomV) {
  Sprite* s = FindSprite(spriteId);
  if (!s) return 1;
  s->u0 = leftU;
  s->u1 = rightU;
  s->v0 = topV;
  s->v1 = bottomV;
  return 0;
}

int E3DSetSpriteARGB(int spriteId, E3DCOLOR4UC colour) {
  Sprite* s = FindSprite(spriteId);
  if (!s) return 1;
  s->colour = ToRgba(colour);
  return 0;
}

int E3DSetSpriteRotation(int spriteId, D3DXVECTOR2 centre, float degrees) {
  Sprite* s = FindSprite(spriteId);
  if (!s) return 1;
  s->rotCentreX = centre.x;
  s->rotCentreY = centre.y;
  s->rotDegrees = degrees;
  return 0;
}

// Combines the sprite's stored UV, colour and rotation with this call's scale and position. It
// returns 0 even when PlaceSprite rejects the span and nothing is drawn; d.path points into the
// sprite only for the duration of the call.
int E3DRenderSprite(int spriteId, float scaleX, float scaleY, D3DXVECTOR3 position) {
  Sprite* s = FindSprite(spriteId);
  if (!s || !Running()) return 1;
  SpriteDraw d;
  d.sprite = spriteId;
  d.path = &s->path;
  d.texture = s->texture;
  d.nearest = s->nearest;
  d.colour = s->colour;
  d.u0 = s->u0;
  d.u1 = s->u1;
  d.v0 = s->v0;
  d.v1 = s->v1;
  d.scaleX = scaleX;
  d.scaleY = scaleY;
  d.posX = position.x;
  d.posY = position.y;
  d.posZ = position.z;
  d.rotCentreX = s->rotCentreX;
  d.rotCentreY = s->rotCentreY;
  d.rotDegrees = s->rotDegrees;
  if (PlaceSprite(d, s->width, s->height)) TheKit().backend->DrawSprite(d);
  return 0;
}

int E3DDestroySprite(int spriteId) {
  Sprite* s = FindSprite(spriteId);
  if (!s) return 1;
  // When the kit is not running, only the table entry is erased; no release is noted and the
  // picture is not released.
  if (Running()) {
    TheKit().backend->NoteRelease(spriteId, &s->path);
    ReleasePicture(s->file);
  }
  TheKit().sprites.erase(spriteId);
  return 0;
}
