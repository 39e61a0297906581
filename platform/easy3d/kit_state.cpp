/*
 * Holds the single Kit and shares decoded pictures between sprites. AcquirePicture maps a game
 * path to a file, loads and uploads that file on its first sprite, and counts its sprites.
 * ReleasePicture frees the picture with its last sprite. ReleaseAll drops every table at once.
 * Loading caps the file size before reading and the pixel size while decoding, and names each
 * refusal.
 */
#include "platform/easy3d/kit_state.h"

#include <algorithm>
#include <optional>
#include <string>

#include "platform/easy3d/picture_file.h"
#include "platform/media_refusal.h"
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
  // After overflow, numbering restarts at 1, so ids stay positive.
  if (k.nextId <= 0) k.nextId = 1;  // never 0 or -1
  return id;
}

Rgba ToRgba(const E3DCOLOR4UC& c) {
  return Rgba{static_cast<std::uint8_t>(c.a & 0xFF), static_cast<std::uint8_t>(c.r & 0xFF),
              static_cast<std::uint8_t>(c.g & 0xFF), static_cast<std::uint8_t>(c.b & 0xFF)};
}

namespace {

// The picture at `file`, which the game names `gamePath`; a refused one is named on stderr.
SDL_Surface* LoadPictureFile(const char* gamePath, const std::string& file) {
  Kit& k = TheKit();
  std::string bytes;
  if (const std::optional<FileRefusal> why = ReadPlainFile(file, kMaxPictureFileBytes, &bytes)) {
    RefuseMedia(gamePath, *why);
    return nullptr;
  }
  SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The side limit is the smaller of 8192 and the backend's maximum, or 8192 when there is no
  // backend.
  const PictureLimits limits{std::min(kMaxPictureSide, k.backend ? k.backend->MaxTextureSize() : kMaxPictureSide),
                             kMaxPicturePixels};
  FileRefusal why = FileRefusal::kUnreadable;
  SDL_Surface* rgba = in ? DecodePicture(in, limits, &why) : nullptr;
  if (in) SDL_RWclose(in);
  if (!rgba) RefuseMedia(gamePath, why);
  return rgba;
}

}  // namespace

SDL_Surface* LoadPicture(const char* gamePath) {
  if (!gamePath || !*gamePath) return nullptr;
  return LoadPictureFile(gamePath, MapPath(gamePath));
}

const SharedPicture& AcquirePicture(const char* gamePath, std::string* file) {
  Kit& k = TheKit();
  *file = gamePath && *gamePath ? MapPath(gamePath) : std::string();
  // An empty path or failed load stays in the map as a 1 x 1 entry with no texture. It is not
  // retried while any sprite holds it.
  auto [it, fresh] = k.pictures.try_emplace(*file);
  SharedPicture& picture = it->second;
  if (fresh && !file->empty()) {
    if (SDL_Surface* rgba = LoadPictureFile(gamePath, *file)) {
      picture.width = rgba->w;
      picture.height = rgba->h;
      // Dereferences the backend, so this is only valid while Running.
      picture.texture = k.backend->CreateTexture(rgba);
      SDL_FreeSurface(rgba);
    }
  }
  ++picture.sprites;
  return picture;
}

void ReleasePicture(const std::string& file) {
  Kit& k = TheKit();
  auto it = k.pictures.find(file);
  // An unknown file is ignored. A picture with other sprites left is kept.
  if (it == k.pictures.end() || --it->second.sprites > 0) return;
  if (it->second.texture && k.backend) k.backend->DestroyTexture(it->second.texture);
  k.pictures.erase(it);
}

void ReleaseAll() {
  Kit& k = TheKit();
  for (auto& [file, picture] : k.pictures) {
    // The backend must still exist here, so this must run before the backend is reset.
    if (picture.texture) k.backend->DestroyTexture(picture.texture);
  }
  k.sprites.clear();
  k.pictures.clear();
  if (k.background.texture) k.backend->DestroyTexture(k.background.texture);
  k.background = Background{};
  k.fonts.clear();
  for (auto& [id, sound] : k.sounds) audio::FreeClip(sound.clip);
  k.sounds.clear();
}

}  // namespace qm::e3d
