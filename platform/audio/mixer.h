// The one audio device shared by Easy3D's sound effects and the FSOUND music calls, with
// two groups of voices kept apart. On the record backend nothing is heard: voices play
// until they are stopped.
#pragma once

#include "platform/internal.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/audio_levels.h"

namespace qm::audio {

// A sound effect (decoded whole at load) or a piece of music (its file's bytes, decoded as
// it plays).
struct Clip;

// The device opens with the first user and closes with the last (E3DInit/E3DBye and
// FSOUND_Init/FSOUND_Close each hold it once).
void Acquire();
void Release();

// Reads a file (a game path) for a group: a sound effect is decoded, music is only checked
// to be playable. Null when it cannot be read (or, on the real device, decoded; a sound
// effect is a WAV file whose header is checked first, see wave_file.h).
Clip* LoadClip(const std::string& gamePath, Group group);
// Stops every voice of the clip, then frees it.
void FreeClip(Clip* clip);

// Starts the clip on a free voice of the group (the oldest is taken when none is free);
// returns a voice handle, never 0 or -1. `loop` repeats it until stopped.
int Play(Group group, Clip* clip, bool loop);
// Handles of one group never name a voice of the other.
bool IsPlaying(Group group, int voice);
void Stop(Group group, int voice);
// Turns a playing voice's looping on or off (a sound effect starts over: the mixer cannot
// change it in flight; music goes on where it is).
void SetLoop(Group group, int voice, bool loop);
void StopClip(Clip* clip);
void StopGroup(Group group);

// The mixer volume (0 to 128) voices of the group get.
int GroupVolume(Group group);

// Voices of the group playing now (for tests).
int PlayingCount(Group group);
// Voices of the group playing the clip read from `gamePath` now (for tests).
int PlayingCount(Group group, const std::string& gamePath);
// Decoded samples the group's voices hold now, in bytes (for tests).
std::size_t DecodedBytesHeld(Group group);
// The clip's source path, for tests.
const std::string& ClipPath(const Clip* clip);
// How many times clips read from that game path have been started since the process
// began (for tests).
int TimesStarted(const std::string& gamePath);

}  // namespace qm::audio
