// Any bytes as a sound effect, read as the kit reads one on the real device (dummy driver):
// refused, or decoded into a clip that plays and stops.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "platform/audio/mixer.h"
#include "platform/runtime/run_options.h"
#include "tests/fuzz/fuzz_support.h"

using qm::audio::Group;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  for (const char* name : {"Title/Select", "Battle/Absorb", "Battle/punch1"}) {
    if (const auto bytes = qmfuzz::Shipped(std::string("Material/SE/") + name + ".wav"))
      qmfuzz::WriteSeed(std::string(name).substr(std::string(name).find('/') + 1), *bytes);
  }
  qmfuzz::EnterScratchFolder(argc, argv);
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
  qm::Options().video = qm::VideoBackend::kGl;  // the device opens, so clips are decoded
  qm::audio::Acquire();
  int rate = 0, channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&rate, &format, &channels) == 0) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::ofstream("sound.wav", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  qm::audio::Clip* clip = qm::audio::LoadClip("sound.wav", Group::kEffects);
  if (!clip) return 0;
  const int voice = qm::audio::Play(Group::kEffects, clip, false);
  if (voice <= 0) __builtin_trap();
  qm::audio::Stop(Group::kEffects, voice);
  if (qm::audio::IsPlaying(Group::kEffects, voice)) __builtin_trap();
  qm::audio::FreeClip(clip);
  return 0;
}
