// The kit calls through which the battle tables make their pictures and sounds. They sit
// behind one table of function pointers so that the loaders also run where no screen is
// open (tests, tools); the game start-up installs the kit's own calls. An empty slot makes
// nothing: a sprite or sound stays -1 and its size 0 x 0.
#pragma once

#include <string>

struct TableMediaCalls {
  // E3DCreateSprite (path, 0, no colour key, &id).
  int (*createSprite)(const char* path, int* sprite) = nullptr;
  // E3DGetSpriteSize (sprite, &width, &height).
  int (*getSpriteSize)(int sprite, int* width, int* height) = nullptr;
  // E3DSetTextureMinMagFilter (screen, -2, sprite, 1, 1).
  int (*setTextureFilter)(int screen, int sprite) = nullptr;
  // E3DDestroySprite (sprite).
  int (*destroySprite)(int sprite) = nullptr;
  // E3DLoadSound (path, 0, 0, &id).
  int (*loadSound)(const char* path, int* sound) = nullptr;
  // E3DDestroySound (sound).
  int (*destroySound)(int sound) = nullptr;
};

extern TableMediaCalls g_TableMedia;

// A file name taken from the data: refused when it is empty, absolute or has a ".."
// component, so that nothing outside the named folder is ever opened.
bool IsSafeDataFileName(const std::string& name);

// The picture `folder` + `name` as a sprite with its pixel size and the nearest-neighbour
// filter; -1 and 0 x 0 when the name is refused or no kit is installed.
void CreateTableSprite(const char* folder, const std::string& name, int screen, int* sprite, int* width,
                       int* height);
void DestroyTableSprite(int sprite);
int LoadTableSound(const char* folder, const std::string& name);
void DestroyTableSound(int sound);
