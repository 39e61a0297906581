// Pictures read from files: PNG, JPEG and BMP. What a file may cost is known from its
// header before a pixel is decoded, so a picture larger than the given limits (or of any
// other format) is refused as an unreadable one is.
#pragma once

#include "platform/internal.h"

#include <SDL.h>

#include <cstdint>

#include "platform/file_refusal.h"

namespace qm::e3d {

enum class PictureFormat { kPng, kJpeg, kBmp };

struct PictureHeader {
  PictureFormat format = PictureFormat::kPng;
  int width = 0, height = 0;
};

// The format and the pixel size the file's header declares; false when the bytes are none
// of the three formats or declare no size. Reads from the stream's current position and
// leaves it there.
bool ReadPictureHeader(SDL_RWops* in, PictureHeader* header);

// The most a decoded picture may be: pixels on a side, and pixels in all.
struct PictureLimits {
  int side = 0;
  std::int64_t pixels = 0;
};

// The picture as RGBA32, or null when it is unreadable or its header declares more than
// the limits allow; `why` (when given) then tells which (kUnreadable, kTooLarge). Only the
// decoder of the format the header names sees the bytes. Does not close the stream.
SDL_Surface* DecodePicture(SDL_RWops* in, PictureLimits limits, FileRefusal* why = nullptr);
// How many times a decoder has been handed a picture's bytes (for tests).
int PicturesDecoded();

}  // namespace qm::e3d
