// Any bytes as a picture file: refused, or decoded at exactly the size its header declares,
// never above the bound, with the header read leaving the stream where it was.
#include <cstddef>
#include <cstdint>

#include "platform/easy3d/picture_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Large enough for every path of the decoders, small enough to keep each run quick.
  constexpr int kMaxSide = 1024;
  SDL_RWops* in = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (!in) return 0;
  qm::e3d::PictureHeader header;
  const bool known = qm::e3d::ReadPictureHeader(in, &header);
  if (SDL_RWtell(in) != 0) __builtin_trap();
  if (SDL_Surface* picture = qm::e3d::DecodePicture(in, kMaxSide)) {
    if (!known || picture->w != header.width || picture->h != header.height || picture->w > kMaxSide ||
        picture->h > kMaxSide || picture->format->format != SDL_PIXELFORMAT_RGBA32)
      __builtin_trap();
    SDL_FreeSurface(picture);
  }
  SDL_RWclose(in);
  return 0;
}
