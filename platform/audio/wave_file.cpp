/*
 * Checks a WAV file's chunks before any sample is decoded. ReadWaveHeader walks the chunks, reads
 * the format chunk through ReadFormat and records the data chunk's size. ConvertedBytesAtMost then
 * bounds the converted samples from that header, so it needs a header that ReadWaveHeader
 * accepted.
 */
#include "platform/audio/wave_file.h"

namespace qm::audio {

namespace {

std::uint32_t Le(const std::string& bytes, std::size_t at, int size) {
  std::uint32_t v = 0;
  // Little-endian: the last byte is taken first and ends up most significant.
  for (int i = size - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  return v;
}

bool Adpcm(int format) { return format == 2 || format == 0x11; }
bool Known(int format) { return format == 1 || format == 3 || format == 6 || format == 7 || Adpcm(format); }

// The format chunk's fields; an extensible one names its coding in its sub-format.
bool ReadFormat(const std::string& bytes, std::size_t at, std::uint32_t size, WaveHeader* header) {
  if (size < 16) return false;
  header->format = static_cast<int>(Le(bytes, at, 2));
  header->channels = static_cast<int>(Le(bytes, at + 2, 2));
  header->rate = Le(bytes, at + 4, 4);
  header->blockAlign = static_cast<int>(Le(bytes, at + 12, 2));
  // An extensible chunk names its coding 24 bytes in; one shorter than 40 bytes gets 0, which
  // Known refuses.
  if (header->format == 0xfffe) header->format = size >= 40 ? static_cast<int>(Le(bytes, at + 24, 2)) : 0;
  return Known(header->format) && header->channels > 0 && header->rate > 0 && header->blockAlign > 0;
}

}  // namespace

bool ReadWaveHeader(const std::string& bytes, WaveHeader* header) {
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return false;
  bool format = false, data = false;
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::uint32_t size = Le(bytes, at + 4, 4);
    // A chunk longer than the bytes after its 8-byte head refuses the whole file.
    if (size > bytes.size() - at - 8) return false;
    if (bytes.compare(at, 4, "fmt ") == 0) {
      if (format || !ReadFormat(bytes, at + 8, size, header)) return false;
      format = true;
    } else if (bytes.compare(at, 4, "data") == 0) {
      if (data) return false;
      header->dataBytes = size;
      data = true;
    }
    // An odd-sized chunk carries a pad byte: a 13-byte chunk moves the walk 8 + 13 + 1 = 22 bytes
    // on.
    at += 8 + static_cast<std::size_t>(size) + (size & 1);
  }
  return format && data;
}

std::uint64_t ConvertedBytesAtMost(const WaveHeader& header, int rate, int frameBytes) {
  const std::uint64_t align = static_cast<std::uint64_t>(header.blockAlign);
  // An ADPCM block holds at most two samples a byte for each channel, and two more.
  const std::uint64_t frames = Adpcm(header.format) ? (header.dataBytes / align + 1) * (2 * align + 2)
                                                    : header.dataBytes / align;
  // E.g. 4000 PCM bytes at blockAlign 4 is 1000 frames; 22050 to 44100 gives 2000, plus one for
  // rounding down, times 4-byte frames: 8004.
  return (frames * static_cast<std::uint64_t>(rate) / header.rate + 1) * static_cast<std::uint64_t>(frameBytes);
}

}  // namespace qm::audio
