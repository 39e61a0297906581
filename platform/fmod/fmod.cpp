/*
 * Provides the FSOUND calls on top of the mixer, loading and playing every sample in the music
 * group. Init acquires the mixer once and Close undoes it. Samples are heap objects tracked in a
 * list, so Free and PlaySoundEx ignore pointers that are not in it, and Close frees any that are
 * left. Channel numbers come from audio::Play and are checked with IsPlaying before a loop change
 * or a stop.
 */
#include "platform/fmod/fmod.h"

#include <algorithm>
#include <vector>

#include "platform/audio/mixer.h"

// The sample handle the API hands out; it owns nothing but a pointer to the mixer clip.
struct FSOUND_SAMPLE {
  qm::audio::Clip* clip = nullptr;
};

namespace {

constexpr qm::audio::Group kMusic = qm::audio::Group::kMusic;

struct FmodState {
  bool initialised = false;
  std::vector<FSOUND_SAMPLE*> samples;
};

FmodState& State() {
  static FmodState state;
  return state;
}

}  // namespace

// A repeated Init returns 1 without acquiring the mixer a second time.
signed char FSOUND_Init(int, int, unsigned int) {
  FmodState& s = State();
  if (s.initialised) return 1;
  qm::audio::Acquire();
  s.initialised = true;
  return 1;
}

void FSOUND_Close() {
  FmodState& s = State();
  if (!s.initialised) return;
  // Music stops before its clips are freed.
  qm::audio::StopGroup(qm::audio::Group::kMusic);
  for (FSOUND_SAMPLE* sample : s.samples) {
    qm::audio::FreeClip(sample->clip);
    delete sample;
  }
  s.samples.clear();
  s.initialised = false;
  qm::audio::Release();
}

// Returns null before Init, for a null path, or when the clip fails to load; no sample is created
// in those cases.
FSOUND_SAMPLE* FSOUND_Sample_Load(int, const char* path, unsigned int, int, int) {
  FmodState& s = State();
  if (!s.initialised || !path) return nullptr;
  qm::audio::Clip* clip = qm::audio::LoadClip(path, qm::audio::Group::kMusic);
  if (!clip) return nullptr;
  FSOUND_SAMPLE* sample = new FSOUND_SAMPLE{clip};
  s.samples.push_back(sample);
  return sample;
}

void FSOUND_Sample_Free(FSOUND_SAMPLE* sample) {
  auto& samples = State().samples;
  auto it = std::find(samples.begin(), samples.end(), sample);
  if (it == samples.end()) return;
  qm::audio::FreeClip(sample->clip);
  delete sample;
  samples.erase(it);
}

// An unknown sample gives -1; otherwise the channel from Play, which starts without looping.
int FSOUND_PlaySoundEx(int, FSOUND_SAMPLE* sample, void*, signed char) {
  auto& samples = State().samples;
  if (!sample || std::find(samples.begin(), samples.end(), sample) == samples.end()) return -1;
  return qm::audio::Play(qm::audio::Group::kMusic, sample->clip, false);
}

// Only FSOUND_LOOP_NORMAL turns looping on, and any other mode turns it off; a channel that is not
// playing gives 0.
signed char FSOUND_SetLoopMode(int channel, unsigned int mode) {
  if (!qm::audio::IsPlaying(kMusic, channel)) return 0;
  qm::audio::SetLoop(kMusic, channel, mode == FSOUND_LOOP_NORMAL);
  return 1;
}

signed char FSOUND_IsPlaying(int channel) { return qm::audio::IsPlaying(kMusic, channel) ? 1 : 0; }

signed char FSOUND_StopSound(int channel) {
  if (!qm::audio::IsPlaying(kMusic, channel)) return 0;
  qm::audio::Stop(kMusic, channel);
  return 1;
}
