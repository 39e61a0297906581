/*
 * Fills g_TableMedia's picture and sound slots with capture-less lambdas that forward to the kit
 * with fixed extra arguments. Table code loads and frees its media only through these slots, so
 * InitGame installs them before LoadGameTables.
 */
#include "game/table_media_kit.h"

#include "data/table_media.h"
#include "platform/easy3d/easy3d.h"

void InstallTableMediaKit() {
  g_TableMedia.createSprite = [](const char* path, int* sprite) { return E3DCreateSprite(path, 0, nullptr, sprite); };
  g_TableMedia.getSpriteSize = [](int sprite, int* w, int* h) { return E3DGetSpriteSize(sprite, w, h); };
  g_TableMedia.setTextureFilter = [](int screen, int sprite) { return E3DSetTextureMinMagFilter(screen, -2, sprite, 1, 1); };
  g_TableMedia.destroySprite = [](int sprite) { return E3DDestroySprite(sprite); };
  g_TableMedia.loadSound = [](const char* path, int* sound) { return E3DLoadSound(path, 0, 0, sound); };
  g_TableMedia.destroySound = [](int sound) { return E3DDestroySound(sound); };
}
