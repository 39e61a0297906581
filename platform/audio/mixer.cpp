#include "platform/audio/mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/music_stream.h"
#include "platform/audio/wave_file.h"
#include "platform/media_refusal.h"
#include "platform/path_map.h"
#include "platform/runtime/run_options.h"

namespace qm::audio {

struct Clip {
  std::string path;
  bool music = false;
  Mix_Chunk* chunk = nullptr;  // a sound effect, decoded at load (null on the record backend)
  std::string bytes;           // a music file, decoded as it plays (empty on the record backend)
};

namespace {

// Sound effects play on the mixer's channels; music voices are streams the mixer's music
// hook decodes and mixes on the audio thread.
constexpr int kEffectVoices = 32;
constexpr int kMusicVoices = 8;
constexpr int kVoices = kEffectVoices + kMusicVoices;
constexpr int kVoiceBits = 6;  // handle = generation << kVoiceBits | voice
// A sound effect decoded for the device takes at most this (a minute and a half at 44.1 kHz
// in 16-bit stereo).
constexpr std::uint64_t kMostSoundBytes = 16u << 20;
// A sound or music file is read whole and kept while it plays: the shipped tracks are under
// 2 MB, and ten minutes of the densest MP3 stay under this bound.
constexpr std::size_t kMostFileBytes = 32u << 20;

struct Voice {
  Clip* clip = nullptr;
  std::uint32_t generation = 0;
  std::uint32_t startedAt = 0;  // order of starts, to find the oldest
  bool playing = false;         // record backend; the mixer's or the stream's own state otherwise
  bool loop = false;
  std::unique_ptr<MusicStream> stream;  // music voices on the real device
};

struct MixerState {
  int users = 0;
  bool deviceOpen = false;
  SDL_AudioFormat format = AUDIO_S16SYS;
  int rate = 44100, channels = 2;
  Voice voices[kVoices];
  std::uint32_t starts = 0;
  int volume[2] = {MIX_MAX_VOLUME / 2, MIX_MAX_VOLUME / 2};
  std::vector<std::uint8_t> scratch;  // one stream's samples before they are mixed in
  std::map<std::string, int, std::less<>> startsByPath;
};

MixerState& State() {
  static MixerState state;
  return state;
}

// Guards the music voices, which the audio thread reads. Never held while calling the
// mixer, whose own lock the audio thread holds while it calls MixMusic.
std::mutex& MusicLock() {
  static std::mutex lock;
  return lock;
}

bool Real() { return State().deviceOpen; }

int First(Group g) { return g == Group::kEffects ? 0 : kEffectVoices; }
int Count(Group g) { return g == Group::kEffects ? kEffectVoices : kMusicVoices; }
Group GroupOf(int voice) { return voice < kEffectVoices ? Group::kEffects : Group::kMusic; }

void SDLCALL MixMusic(void*, Uint8* out, int size) {
  std::lock_guard<std::mutex> guard(MusicLock());
  MixerState& s = State();
  if (s.scratch.size() < static_cast<std::size_t>(size)) s.scratch.resize(static_cast<std::size_t>(size));
  for (int i = kEffectVoices; i < kVoices; ++i) {
    Voice& v = s.voices[i];
    if (!v.stream || v.stream->Finished()) continue;
    const int got = v.stream->Read(s.scratch.data(), size);
    if (got > 0) SDL_MixAudioFormat(out, s.scratch.data(), s.format, static_cast<Uint32>(got), s.volume[1]);
  }
}

bool VoicePlaying(int index) {
  Voice& v = State().voices[index];
  if (!v.clip) return false;
  if (!Real()) return v.playing;
  if (GroupOf(index) == Group::kMusic) {
    std::lock_guard<std::mutex> guard(MusicLock());
    return v.stream && !v.stream->Finished();
  }
  return Mix_Playing(index) != 0 && Mix_GetChunk(index) == v.clip->chunk;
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
  std::unique_ptr<MusicStream> stream;
  if (GroupOf(index) == Group::kMusic) {
    std::lock_guard<std::mutex> guard(MusicLock());
    stream = std::move(v.stream);
  } else if (Real()) {
    Mix_HaltChannel(index);
  }
  v.playing = false;
  v.clip = nullptr;
}

void Start(int index, bool loop) {
  MixerState& s = State();
  Voice& v = s.voices[index];
  v.loop = loop;
  v.playing = true;
  if (!Real()) return;
  if (GroupOf(index) == Group::kMusic) {
    if (v.clip->bytes.empty()) return;
    auto stream = std::make_unique<MusicStream>(v.clip->bytes, s.format, s.rate, s.channels);
    stream->SetLoop(loop);
    std::lock_guard<std::mutex> guard(MusicLock());
    v.stream = std::move(stream);
  } else if (v.clip->chunk) {
    Mix_Volume(index, s.volume[static_cast<int>(Group::kEffects)]);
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
  Mix_AllocateChannels(kEffectVoices);
  int rate = 0, channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&rate, &format, &channels) != 0) {
    s.rate = rate;
    s.format = format;
    s.channels = channels;
  }
  s.scratch.assign(16384, 0);
  s.deviceOpen = true;
  Mix_HookMusic(MixMusic, nullptr);
}

void Release() {
  MixerState& s = State();
  if (s.users == 0 || --s.users > 0) return;
  for (int i = 0; i < kVoices; ++i) Halt(i);
  if (s.deviceOpen) {
    Mix_HookMusic(nullptr, nullptr);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.deviceOpen = false;
  }
}

Clip* LoadClip(const std::string& gamePath, Group group) {
  const std::string path = MapPath(gamePath.c_str());
  // A file that is refused is named on stderr.
  const auto refuse = [&](FileRefusal why) -> Clip* {
    RefuseMedia(gamePath.c_str(), why);
    return nullptr;
  };
  auto clip = std::make_unique<Clip>();
  clip->path = gamePath;
  clip->music = group == Group::kMusic;
  // The record backend decodes nothing: only whether the file could be read is known.
  if (!Real()) {
    const std::optional<FileRefusal> why = PlainFileRefusal(path, kMostFileBytes);
    return why ? refuse(*why) : clip.release();
  }
  std::string bytes;
  if (const std::optional<FileRefusal> why = ReadPlainFile(path, kMostFileBytes, &bytes)) return refuse(*why);
  if (clip->music) {
    if (!MusicStream::Playable(bytes)) return refuse(FileRefusal::kUnreadable);
    clip->bytes = std::move(bytes);
    return clip.release();
  }
  // Only a WAV file whose samples fit the bound once converted reaches the decoder.
  WaveHeader header;
  const int frameBytes = SDL_AUDIO_BITSIZE(State().format) / 8 * State().channels;
  if (!ReadWaveHeader(bytes, &header)) return refuse(FileRefusal::kUnreadable);
  if (ConvertedBytesAtMost(header, State().rate, frameBytes) > kMostSoundBytes) return refuse(FileRefusal::kTooLarge);
  clip->chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
  return clip->chunk ? clip.release() : refuse(FileRefusal::kUnreadable);
}

void FreeClip(Clip* clip) {
  if (!clip) return;
  StopClip(clip);
  if (clip->chunk) Mix_FreeChunk(clip->chunk);
  delete clip;
}

int Play(Group group, Clip* clip, bool loop) {
  if (!clip || clip->music != (group == Group::kMusic)) return -1;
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
  }
  Halt(chosen);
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
  Voice& v = State().voices[index];
  if (group == Group::kMusic) {
    // A stream changes its looping where it is.
    v.loop = loop;
    std::lock_guard<std::mutex> guard(MusicLock());
    if (v.stream) v.stream->SetLoop(loop);
    return;
  }
  // The mixer cannot change a playing channel's looping: the sound starts over.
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
  if (group == Group::kMusic) {
    std::lock_guard<std::mutex> guard(MusicLock());
    State().volume[static_cast<int>(group)] = mixerVolume;
    return;
  }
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

int PlayingCount(Group group, const std::string& gamePath) {
  int n = 0;
  for (int i = First(group); i < First(group) + Count(group); ++i)
    n += VoicePlaying(i) && State().voices[i].clip->path == gamePath ? 1 : 0;
  return n;
}

std::size_t DecodedBytesHeld(Group group) {
  std::size_t n = 0;
  for (int i = First(group); i < First(group) + Count(group); ++i) {
    const Voice& v = State().voices[i];
    if (!v.clip) continue;
    if (v.clip->chunk) n += v.clip->chunk->alen;
    std::lock_guard<std::mutex> guard(MusicLock());
    if (v.stream) n += v.stream->BytesHeld();
  }
  return n;
}

const std::string& ClipPath(const Clip* clip) { return clip->path; }

int TimesStarted(const std::string& gamePath) {
  const auto& starts = State().startsByPath;
  auto it = starts.find(gamePath);
  return it == starts.end() ? 0 : it->second;
}

}  // namespace qm::audio
