#include "platform/easy3d/picture_file.h"

#include <SDL_image.h>

#include <cstdint>
#include <cstring>

namespace qm::e3d {

namespace {

// A JPEG's size stands in its frame marker, after any number of other segments; so many are
// looked at, and no more.
constexpr int kJpegMarkers = 256;
constexpr int kJpegStrayBytes = 4096;

int decodes = 0;

bool Read(SDL_RWops* in, void* out, std::size_t size) { return SDL_RWread(in, out, 1, size) == size; }

std::uint32_t Be16(const unsigned char* p) { return static_cast<std::uint32_t>(p[0] << 8 | p[1]); }
std::uint32_t Be32(const unsigned char* p) { return Be16(p) << 16 | Be16(p + 2); }
std::uint32_t Le16(const unsigned char* p) { return static_cast<std::uint32_t>(p[1] << 8 | p[0]); }
std::uint32_t Le32(const unsigned char* p) { return Le16(p + 2) << 16 | Le16(p); }

bool Sized(std::int64_t width, std::int64_t height, PictureFormat format, PictureHeader* header) {
  if (width <= 0 || height <= 0 || width > INT32_MAX || height > INT32_MAX) return false;
  *header = PictureHeader{format, static_cast<int>(width), static_cast<int>(height)};
  return true;
}

// The signature, then the IHDR chunk first, as the decoder wants it.
bool PngHeader(const unsigned char* head, std::size_t size, PictureHeader* header) {
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (size < 24 || std::memcmp(head, kSignature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0) return false;
  return Sized(Be32(head + 16), Be32(head + 20), PictureFormat::kPng, header);
}

// Every chunk of a PNG lies inside the file, up to IEND. The decoder does not stop at the end
// of the stream: a chunk that runs past it has it read on, from bytes that never come, for
// ever. Leaves the stream where it was.
bool PngChunksFit(SDL_RWops* in) {
  const Sint64 start = SDL_RWtell(in), end = SDL_RWsize(in);
  bool fits = false;
  for (Sint64 at = start + 8; !fits && start >= 0 && at + 12 <= end;) {
    unsigned char chunk[8];
    if (SDL_RWseek(in, at, RW_SEEK_SET) != at || !Read(in, chunk, sizeof chunk)) break;
    const std::uint32_t length = Be32(chunk);
    if (length > INT32_MAX || at + 12 + length > end) break;
    fits = std::memcmp(chunk + 4, "IEND", 4) == 0;
    at += 12 + length;
  }
  SDL_RWseek(in, start, RW_SEEK_SET);
  return fits;
}

// One plane of 1, 4, 8, 16, 24 or 32 bits a pixel, as every bitmap declares after its size
// (and bytes of noise after "BM" hardly ever do).
bool OnePlane(const unsigned char* planes) {
  const std::uint32_t bits = Le16(planes + 2);
  return Le16(planes) == 1 && (bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32);
}

// The OS/2 core header holds 16-bit sizes, every later one 32-bit signed ones (a negative
// height: rows top first).
bool BmpHeader(const unsigned char* head, std::size_t size, PictureHeader* header) {
  if (size < 26 || head[0] != 'B' || head[1] != 'M') return false;
  const std::uint32_t info = Le32(head + 14);
  if (info == 12) return OnePlane(head + 22) && Sized(Le16(head + 18), Le16(head + 20), PictureFormat::kBmp, header);
  if (info < 16 || size < 30 || !OnePlane(head + 26)) return false;
  const std::int64_t width = static_cast<std::int32_t>(Le32(head + 18));
  const std::int64_t height = static_cast<std::int32_t>(Le32(head + 22));
  return Sized(width, height < 0 ? -height : height, PictureFormat::kBmp, header);
}

// Walks the markers after the start of image up to the first frame marker (SOF0 to SOF15;
// C4, C8 and CC are other segments).
bool JpegHeader(SDL_RWops* in, PictureHeader* header) {
  unsigned char start[2];
  if (!Read(in, start, 2) || start[0] != 0xFF || start[1] != 0xD8) return false;
  for (int markers = 0; markers < kJpegMarkers; ++markers) {
    unsigned char byte = 0;
    int stray = 0;
    do {
      if (!Read(in, &byte, 1) || ++stray > kJpegStrayBytes) return false;
    } while (byte != 0xFF);
    do {
      if (!Read(in, &byte, 1)) return false;
    } while (byte == 0xFF);
    if (byte == 0x00 || byte == 0x01 || (byte >= 0xD0 && byte <= 0xD8)) continue;  // no length
    if (byte == 0xD9 || byte == 0xDA) return false;  // the image ends or starts: no frame
    unsigned char length[2];
    if (!Read(in, length, 2) || Be16(length) < 2) return false;
    const bool frame = byte >= 0xC0 && byte <= 0xCF && byte != 0xC4 && byte != 0xC8 && byte != 0xCC;
    if (frame) {
      // Samples of 8 or 12 bits, one to four components, and the length those take: a frame
      // marker met in noise almost never has them, and its size is then no size at all.
      unsigned char sof[6];
      if (!Read(in, sof, 6)) return false;
      const int components = sof[5];
      if ((sof[0] != 8 && sof[0] != 12) || components < 1 || components > 4 ||
          Be16(length) != 8u + 3u * static_cast<unsigned>(components))
        return false;
      return Sized(Be16(sof + 3), Be16(sof + 1), PictureFormat::kJpeg, header);
    }
    if (SDL_RWseek(in, Be16(length) - 2, RW_SEEK_CUR) < 0) return false;
  }
  return false;
}

}  // namespace

bool ReadPictureHeader(SDL_RWops* in, PictureHeader* header) {
  const Sint64 start = SDL_RWtell(in);
  if (start < 0) return false;
  unsigned char head[30] = {};
  const std::size_t size = SDL_RWread(in, head, 1, sizeof head);
  bool known = PngHeader(head, size, header) || BmpHeader(head, size, header);
  if (!known && size >= 2 && head[0] == 0xFF && head[1] == 0xD8) {
    SDL_RWseek(in, start, RW_SEEK_SET);
    known = JpegHeader(in, header);
  }
  SDL_RWseek(in, start, RW_SEEK_SET);
  return known;
}

SDL_Surface* DecodePicture(SDL_RWops* in, PictureLimits limits, FileRefusal* why) {
  FileRefusal unused;
  if (!why) why = &unused;
  *why = FileRefusal::kUnreadable;
  PictureHeader header;
  if (!ReadPictureHeader(in, &header)) return nullptr;
  if (header.width > limits.side || header.height > limits.side ||
      static_cast<std::int64_t>(header.width) * header.height > limits.pixels) {
    *why = FileRefusal::kTooLarge;
    return nullptr;
  }
  if (header.format == PictureFormat::kPng && !PngChunksFit(in)) return nullptr;
  static const bool initialised = (IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG), true);
  (void)initialised;
  SDL_Surface* loaded = nullptr;
  ++decodes;
  switch (header.format) {
    case PictureFormat::kPng: loaded = IMG_LoadPNG_RW(in); break;
    case PictureFormat::kJpeg: loaded = IMG_LoadJPG_RW(in); break;
    case PictureFormat::kBmp: loaded = IMG_LoadBMP_RW(in); break;
  }
  if (!loaded) return nullptr;
  // The pixels must be the picture the header announced.
  SDL_Surface* rgba = nullptr;
  if (loaded->w == header.width && loaded->h == header.height) {
    rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  }
  SDL_FreeSurface(loaded);
  return rgba;
}

int PicturesDecoded() { return decodes; }

}  // namespace qm::e3d
