/*
 * Writes a 16-bit PCM WAV: a fixed 44-byte RIFF header, then the samples in little-endian order.
 * It also converts float samples to clipped 16-bit values.
 */
#include "tools/qmmedia/wav.h"

#include <cmath>
#include <fstream>
#include <string>

#include "tools/qmmedia/generator.h"

namespace qmmedia {

namespace {
// Writes the low `bytes` bytes of v, least significant first (little-endian).
void Put(std::string& s, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 255);
}
}  // namespace

// Example: 2000 interleaved samples give 4000 data bytes, so the RIFF size is 36 + 4000 = 4036,
// which counts everything after the first 8 bytes. A failed open also leaves the stream failed, so
// the single check after both writes catches it too.
void WriteWav(const std::filesystem::path& out, const std::vector<int16_t>& samples, int rate, int channels) {
  const uint32_t data = static_cast<uint32_t>(samples.size() * 2);
  std::string h = "RIFF";
  Put(h, 36 + data, 4);
  h += "WAVEfmt ";
  Put(h, 16, 4);
  Put(h, 1, 2);
  Put(h, channels, 2);
  Put(h, rate, 4);
  Put(h, rate * channels * 2, 4);
  Put(h, channels * 2, 2);
  Put(h, 16, 2);
  h += "data";
  Put(h, data, 4);
  std::string body;
  body.reserve(data);
  for (int16_t v : samples) Put(body, static_cast<uint16_t>(v), 2);
  std::ofstream f(out, std::ios::binary);
  f.write(h.data(), static_cast<std::streamsize>(h.size()));
  f.write(body.data(), static_cast<std::streamsize>(body.size()));
  if (!f) throw Failure("cannot write " + out.string());
}

// The gain is applied before scaling. Example: 0.6 at gain 2 gives 39320, which is clipped to
// 32767. An input of -1 gives -32767, so -32768 is reached only by clipping.
std::vector<int16_t> ToPcm16(const std::vector<float>& samples, double gain) {
  std::vector<int16_t> out(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) {
    double v = std::lround(samples[i] * gain * 32767.0);
    out[i] = static_cast<int16_t>(std::max(-32768.0, std::min(32767.0, v)));
  }
  return out;
}

}  // namespace qmmedia
