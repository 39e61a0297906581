#include "game/window_frame.h"

#include "platform/easy3d/easy3d.h"

namespace {

void CreateFiltered(int screenId, const char* path, int& sprite, int& width, int& height) {
  E3DCreateSprite(path, 0, nullptr, &sprite);
  E3DSetTextureMinMagFilter(screenId, -2, sprite, 1, 1);
  E3DGetSpriteSize(sprite, &width, &height);
}

// Draws a sprite scaled to exactly w x h pixels.
void DrawSized(int sprite, int spriteWidth, int spriteHeight, float x, float y, float w, float h) {
  E3DRenderSprite(sprite, w / static_cast<float>(spriteWidth), h / static_cast<float>(spriteHeight),
                  D3DXVECTOR3(x, y, 0.0f));
}

}  // namespace

void CWindowFrame::Init(int screen, GameConfig configuration, int* button) {
  screenId = screen;
  config = configuration;
  titleButton = button;
  Load();
}

void CWindowFrame::Load() {
  const char* framePath = config.width == 640    ? "Material\\Graphic\\Title\\frame3_640.png"
                          : config.width == 1024 ? "Material\\Graphic\\Title\\frame3_1024.png"
                                                 : "Material\\Graphic\\Title\\frame3_800.png";
  CreateFiltered(screenId, framePath, frameSprite, frameWidth, frameHeight);
  CreateFiltered(screenId, "Material\\Graphic\\Title\\minimize.png", minimizeSprite, minimizeWidth, minimizeHeight);
  CreateFiltered(screenId, "Material\\Graphic\\Title\\close.png", closeSprite, closeWidth, closeHeight);
  CreateFiltered(screenId, "Material\\Graphic\\Title\\minimize_push.png", minimizePushSprite, minimizePushWidth,
                 minimizePushHeight);
  CreateFiltered(screenId, "Material\\Graphic\\Title\\close_push.png", closePushSprite, closePushWidth,
                 closePushHeight);
}

void CWindowFrame::Draw() {
  if (config.fullScreen == 1) return;
  const float w = static_cast<float>(config.width);
  DrawSized(frameSprite, frameWidth, frameHeight, 0.0f, 0.0f, w, static_cast<float>(config.height));
  if (*titleButton == TITLE_BUTTON_MINIMIZE) {
    DrawSized(minimizePushSprite, minimizePushWidth, minimizePushHeight, w - 47, 8, 16, 16);
  } else {
    DrawSized(minimizeSprite, minimizeWidth, minimizeHeight, w - 47, 8, 16, 16);
  }
  if (*titleButton == TITLE_BUTTON_CLOSE) {
    DrawSized(closePushSprite, closePushWidth, closePushHeight, w - 26, 8, 16, 16);
  } else {
    DrawSized(closeSprite, closeWidth, closeHeight, w - 26, 8, 16, 16);
  }
}
