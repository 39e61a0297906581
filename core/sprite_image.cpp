/*
 * Load must come before Draw, since Draw scales by the size Load reads.
 */
#include "core/sprite_image.h"

#include "platform/easy3d/easy3d.h"

void SpriteImage::Load(int screenId, const char* path, int flag) {
  E3DCreateSprite(path, flag, nullptr, &id);
  E3DGetSpriteSize(id, &width, &height);
  E3DSetTextureMinMagFilter(screenId, -2, id, 1, 1);
}

void SpriteImage::Draw(float x, float y, float w, float h) const {
  // Each scale is the target size over the picture size: 200 wide from a 100-wide picture gives 2.
  E3DRenderSprite(id, w / static_cast<float>(width), h / static_cast<float>(height), D3DXVECTOR3(x, y, 0.0f));
}
