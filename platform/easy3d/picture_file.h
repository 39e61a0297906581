// Pictures read from files: PNG, JPEG and BMP. What a file may cost is known from its
// header before a pixel is decoded, so a picture of more than the given size on a side (or
// of any other format) is refused as an unreadable one is.
#pragma once

#include "platform/internal.h"

#include <SDL.h>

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

// The picture as RGBA32, or null when it is unreadable or larger than `maxSide` pixels on
// a side. Only the decoder of the format the header names sees the bytes. Does not close
// the stream.
SDL_Surface* DecodePicture(SDL_RWops* in, int maxSide);
// How many times a decoder has been handed a picture's bytes (for tests).
int PicturesDecoded();

}  // namespace qm::e3d
