// Sound effects.
#include "platform/easy3d/kit_state.h"

using namespace qm::e3d;

namespace {

// Returns null for an unknown id.
Sound* FindSound(int id) {
  auto& sounds = TheKit().sounds;
  auto it = sounds.find(id);
  return it == sounds.end() ? nullptr : &it->second;
}

}  // namespace

// The id is registered even when the clip fails to load, so the caller gets both an id and the
// result 1; play and stop then refuse that id because its clip is null, while destroy still
// removes it.
int E3DLoadSound(const char* path, int, int, int* soundId) {
  if (!Running() || !path) return 1;
  Sound sound;
  sound.clip = qm::audio::LoadClip(path, qm::audio::Group::kEffects);
  int id = NewId();
  TheKit().sounds.emplace(id, sound);
  if (soundId) *soundId = id;
  return sound.clip ? 0 : 1;
}

int E3DSetSoundLoop(int soundId, int loop) {
  Sound* s = FindSound(soundId);
  if (!s) return 1;
  s->loop = loop != 0;
  return 0;
}

int E3DPlaySound(int soundId, int, int) {
  Sound* s = FindSound(soundId);
  if (!s || !s->clip) return 1;
  qm::audio::Play(qm::audio::Group::kEffects, s->clip, s->loop);
  return 0;
}

int E3DStopSound(int soundId, int) {
  Sound* s = FindSound(soundId);
  if (!s || !s->clip) return 1;
  qm::audio::StopClip(s->clip);
  return 0;
}

int E3DDestroySound(int soundId) {
  Sound* s = FindSound(soundId);
  if (!s) return 1;
  // The release is noted before FreeClip, because ClipPath reads the clip.
  if (Running()) TheKit().backend->NoteRelease(soundId, s->clip ? &qm::audio::ClipPath(s->clip) : nullptr);
  qm::audio::FreeClip(s->clip);
  TheKit().sounds.erase(soundId);
  return 0;
}
