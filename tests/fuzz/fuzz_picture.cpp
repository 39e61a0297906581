// Any bytes as a picture file: refused, or decoded at exactly the size its header declares,
// never above the bound, with the header read leaving the stream where it was.
#include <SDL_image.h>

#include <cstddef>
#include <cstdint>

#include "platform/easy3d/picture_file.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (!qmfuzz::SeedFolder()) return 0;
  // A small picture of each kind the kit reads, and two shipped ones.
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 8, 6, 32, SDL_PIXELFORMAT_RGBA32);
  for (int i = 0; picture && i < picture->h * picture->pitch; ++i) static_cast<Uint8*>(picture->pixels)[i] = static_cast<Uint8>(i * 37);
  if (picture) {
    IMG_SavePNG(picture, qmfuzz::SeedPath("small.png").c_str());
    IMG_SaveJPG(picture, qmfuzz::SeedPath("small.jpg").c_str(), 50);
    SDL_SaveBMP(picture, qmfuzz::SeedPath("small.bmp").c_str());
    SDL_FreeSurface(picture);
  }
  for (const char* path : {"Material/Graphic/Title/close.png", "Material/Graphic/Dungeon/flash.bmp"}) {
    if (const auto bytes = qmfuzz::Shipped(path)) qmfuzz::WriteSeed(std::filesystem::path(path).filename().string(), *bytes);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Large enough for every path of the decoders, small enough to keep each run quick.
  constexpr qm::e3d::PictureLimits kLimits{1024, 1024 * 512};
  SDL_RWops* in = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (!in) return 0;
  qm::e3d::PictureHeader header;
  const bool known = qm::e3d::ReadPictureHeader(in, &header);
  if (SDL_RWtell(in) != 0) __builtin_trap();
  if (SDL_Surface* picture = qm::e3d::DecodePicture(in, kLimits)) {
    if (!known || picture->w != header.width || picture->h != header.height || picture->w > kLimits.side ||
        picture->h > kLimits.side || picture->w * picture->h > kLimits.pixels ||
        picture->format->format != SDL_PIXELFORMAT_RGBA32)
      __builtin_trap();
    SDL_FreeSurface(picture);
  }
  SDL_RWclose(in);
  return 0;
}
