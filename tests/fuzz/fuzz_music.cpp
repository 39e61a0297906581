// Any bytes as a piece of music: FSOUND_Sample_Load takes exactly what the stream decoder can
// play, and a stream of it, read as the device reads it, gives whole reads until a track that
// does not loop ends, ends within a bound, and loops without running dry.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/audio/music_stream.h"
#include "platform/fmod/fmod.h"
#include "platform/runtime/run_options.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

constexpr int kRead = 4096;  // what the device asks for at a time
// Far more than any input of the run's length decodes to (the smallest frames at the
// lowest rate, resampled to 44100 Hz stereo).
constexpr std::size_t kMostBytes = std::size_t{64} << 20;

void ReadThrough(const std::string& bytes) {
  qm::audio::MusicStream stream(bytes, AUDIO_S16SYS, 44100, 2);
  std::uint8_t out[kRead];
  std::size_t total = 0;
  while (!stream.Finished()) {
    const int got = stream.Read(out, kRead);
    if (got < 0 || got > kRead || (got < kRead && !stream.Finished())) __builtin_trap();
    total += static_cast<std::size_t>(got);
    if (total > kMostBytes) __builtin_trap();
  }
}

void ReadLooping(const std::string& bytes) {
  qm::audio::MusicStream stream(bytes, AUDIO_S16SYS, 44100, 2);
  stream.SetLoop(true);
  std::uint8_t out[kRead];
  for (int i = 0; i < 16; ++i) {
    const int got = stream.Read(out, kRead);
    if (got < 0 || got > kRead || (got < kRead && !stream.Finished())) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  // The head of a shipped track: its first frames.
  if (const auto bytes = qmfuzz::Shipped("Material/BGM/Title.mp3")) qmfuzz::WriteSeed("title", bytes->substr(0, 8192));
  qmfuzz::EnterScratchFolder(argc, argv);
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
  qm::Options().video = qm::VideoBackend::kGl;  // the device opens, so music is checked
  FSOUND_Init(32000, 64, 0);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::ofstream("music.mp3", std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(size));
  FSOUND_SAMPLE* sample = FSOUND_Sample_Load(0, "music.mp3", 0x1022130, 0, 0);
  const bool playable = qm::audio::MusicStream::Playable(bytes);
  if ((sample != nullptr) != playable) __builtin_trap();
  FSOUND_Sample_Free(sample);
  if (!playable) return 0;
  ReadThrough(bytes);
  ReadLooping(bytes);
  return 0;
}
