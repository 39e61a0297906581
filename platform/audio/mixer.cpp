#include "platform/audio/mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <map>
#include <vector>

#include "platform/harness/run_options.h"
#include "platform/path_map.h"

namespace qm::audio {

struct Clip {
  Mix_Chunk* chunk = nullptr;  // null on the record backend
  std::string path;
};

namespace {

constexpr int kEffectVoices = 32;
constexpr int kMusicVoices = 8;
constexpr int kVoices = kEffectVoices + kMusicVoices;
constexpr int kVoiceBits = 6;  // handle = generation << kVoiceBits | voice

struct Voice {
  Clip* clip = nullptr;
  std::uint32_t generation = 0;
  std::uint32_t startedAt = 0;  // order of starts, to find the oldest
  bool playing = false;         // record backend; the mixer's own state otherwise
  bool loop = false;
};

struct MixerState {
  int users = 0;
  bool deviceOpen = false;
  Voice voices[kVoices];
  std::uint32_t starts = 0;
  int volume[2] = {MIX_MAX_VOLUME / 2, MIX_MAX_VOLUME / 2};
  std::map<std::string, int, std::less<>> startsByPath;
};

MixerState& State() {
  static MixerState state;
  return state;
}

bool Real() { return State().deviceOpen; }

int First(Group g) { return g == Group::kEffects ? 0 : kEffectVoices; }
int Count(Group g) { return g == Group::kEffects ? kEffectVoices : kMusicVoices; }
Group GroupOf(int voice) { return voice < kEffectVoices ? Group::kEffects : Group::kMusic; }

bool VoicePlaying(int index) {
  Voice& v = State().voices[index];
  if (!v.clip) return false;
  if (Real()) return Mix_Playing(index) != 0 && Mix_GetChunk(index) == v.clip->chunk;
  return v.playing;
}

// The voice a handle names while it is still the same start; -1 when stale.
int VoiceOf(Group group, int handle) {
  if (handle <= 0) return -1;
  int index = handle & ((1 << kVoiceBits) - 1);
  std::uint32_t generation = static_cast<std::uint32_t>(handle) >> kVoiceBits;
  if (index >= kVoices || GroupOf(index) != group) return -1;
  if (State().voices[index].generation != generation) return -1;
  return index;
}

void Halt(int index) {
  Voice& v = State().voices[index];
  if (Real()) Mix_HaltChannel(index);
  v.playing = false;
  v.clip = nullptr;
}

void Start(int index, bool loop) {
  Voice& v = State().voices[index];
  v.loop = loop;
  v.playing = true;
  if (Real() && v.clip->chunk) {
    Mix_Volume(index, State().volume[static_cast<int>(GroupOf(index))]);
    Mix_PlayChannel(index, v.clip->chunk, loop ? -1 : 0);
  }
}

}  // namespace

void Acquire() {
  MixerState& s = State();
  if (s.users++ > 0) return;
  if (Options().video != VideoBackend::kGl) return;
  if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) return;
  Mix_AllocateChannels(kVoices);
  s.deviceOpen = true;
}

void Release() {
  MixerState& s = State();
  if (s.users == 0 || --s.users > 0) return;
  for (int i = 0; i < kVoices; ++i) Halt(i);
  if (s.deviceOpen) {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.deviceOpen = false;
  }
}

Clip* LoadClip(const std::string& gamePath) {
  std::string path = MapPath(gamePath.c_str());
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  if (!file) return nullptr;
  Clip* clip = new Clip;
  clip->path = gamePath;
  if (Real()) {
    clip->chunk = Mix_LoadWAV_RW(file, 1);
    if (!clip->chunk) {
      delete clip;
      return nullptr;
    }
  } else {
    SDL_RWclose(file);
  }
  return clip;
}

void FreeClip(Clip* clip) {
  if (!clip) return;
  StopClip(clip);
  if (clip->chunk) Mix_FreeChunk(clip->chunk);
  delete clip;
}

int Play(Group group, Clip* clip, bool loop) {
  if (!clip) return -1;
  MixerState& s = State();
  int chosen = -1;
  for (int i = First(group); i < First(group) + Count(group); ++i) {
    if (!VoicePlaying(i)) {
      chosen = i;
      break;
    }
  }
  if (chosen < 0) {
    chosen = First(group);
    for (int i = First(group); i < First(group) + Count(group); ++i) {
      if (s.voices[i].startedAt < s.voices[chosen].startedAt) chosen = i;
    }
    Halt(chosen);
  }
  Voice& v = s.voices[chosen];
  v.clip = clip;
  v.startedAt = ++s.starts;
  ++s.startsByPath[clip->path];
  if (++v.generation >= (1u << (31 - kVoiceBits))) v.generation = 1;
  Start(chosen, loop);
  return static_cast<int>(v.generation << kVoiceBits) | chosen;
}

bool IsPlaying(Group group, int handle) {
  int index = VoiceOf(group, handle);
  return index >= 0 && VoicePlaying(index);
}

void Stop(Group group, int handle) {
  int index = VoiceOf(group, handle);
  if (index >= 0) Halt(index);
}

void SetLoop(Group group, int handle, bool loop) {
  int index = VoiceOf(group, handle);
  if (index < 0 || !VoicePlaying(index) || State().voices[index].loop == loop) return;
  Start(index, loop);
}

void StopClip(Clip* clip) {
  for (int i = 0; i < kVoices; ++i) {
    if (State().voices[i].clip == clip) Halt(i);
  }
}

void StopGroup(Group group) {
  for (int i = First(group); i < First(group) + Count(group); ++i) Halt(i);
}

void SetLevel(Group group, bool on, int volume) {
  volume = std::clamp(volume, 0, 100);
  int mixerVolume = on ? volume * MIX_MAX_VOLUME / 100 : 0;
  State().volume[static_cast<int>(group)] = mixerVolume;
  if (!Real()) return;
  for (int i = First(group); i < First(group) + Count(group); ++i) Mix_Volume(i, mixerVolume);
}

int GroupVolume(Group group) { return State().volume[static_cast<int>(group)]; }

int PlayingCount(Group group) {
  int n = 0;
  for (int i = First(group); i < First(group) + Count(group); ++i) n += VoicePlaying(i) ? 1 : 0;
  return n;
}

const std::string& ClipPath(const Clip* clip) { return clip->path; }

int TimesStarted(const std::string& gamePath) {
  const auto& starts = State().startsByPath;
  auto it = starts.find(gamePath);
  return it == starts.end() ? 0 : it->second;
}

}  // namespace qm::audio
