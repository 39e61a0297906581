#include "platform/easy3d/kit_state.h"

#include <SDL_image.h>

#include "platform/path_map.h"

namespace qm::e3d {

Kit& TheKit() {
  static Kit kit;
  return kit;
}

bool Running() { return TheKit().backend != nullptr; }

int NewId() {
  Kit& k = TheKit();
  int id = k.nextId++;
  if (k.nextId <= 0) k.nextId = 1;  // never 0 or -1
  return id;
}

Rgba ToRgba(const E3DCOLOR4UC& c) {
  return Rgba{static_cast<std::uint8_t>(c.a & 0xFF), static_cast<std::uint8_t>(c.r & 0xFF),
              static_cast<std::uint8_t>(c.g & 0xFF), static_cast<std::uint8_t>(c.b & 0xFF)};
}

SDL_Surface* LoadPicture(const char* gamePath) {
  if (!gamePath || !*gamePath) return nullptr;
  static bool initialised = (IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG), true);
  (void)initialised;
  std::string path = MapPath(gamePath);
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return nullptr;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  return rgba;
}

void ReleaseAll() {
  Kit& k = TheKit();
  for (auto& [id, sprite] : k.sprites) {
    if (sprite.texture) k.backend->DestroyTexture(sprite.texture);
  }
  k.sprites.clear();
  if (k.background.texture) k.backend->DestroyTexture(k.background.texture);
  k.background = Background{};
  k.fonts.clear();
  for (auto& [id, sound] : k.sounds) audio::FreeClip(sound.clip);
  k.sounds.clear();
}

}  // namespace qm::e3d
