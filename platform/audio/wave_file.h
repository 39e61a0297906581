// Sound-effect files: WAV only. What a file may cost is known from its chunks before a
// sample is decoded, so a file whose chunks do not fit in it, of another format, or whose
// samples would take more than a bound once converted for the device, is refused as an
// unreadable one is.
#pragma once

#include "platform/internal.h"

#include <cstdint>
#include <string>

namespace qm::audio {

struct WaveHeader {
  int format = 0;  // the sample coding: PCM 1, ADPCM 2 and 0x11, float 3, A-law 6, mu-law 7
  int channels = 0;
  std::uint32_t rate = 0;
  int blockAlign = 0;
  std::uint32_t dataBytes = 0;
};

// The header of a RIFF WAVE file: every chunk lies inside the file, and it has a data chunk
// and a format chunk of a coding the mixer decodes. False otherwise.
bool ReadWaveHeader(const std::string& bytes, WaveHeader* header);

// The most bytes the samples can take converted to `rate` frames a second of `frameBytes`
// bytes each.
std::uint64_t ConvertedBytesAtMost(const WaveHeader& header, int rate, int frameBytes);

}  // namespace qm::audio
