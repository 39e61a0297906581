// The one audio device shared by Easy3D's sound effects and the FSOUND music calls, with
// two groups of voices kept apart. On the record backend nothing is heard: voices play
// until they are stopped.
#pragma once

#include <cstdint>
#include <string>

namespace qm::audio {

enum class Group { kEffects, kMusic };

// A decoded sound (a whole file in memory).
struct Clip;

// The device opens with the first user and closes with the last (E3DInit/E3DBye and
// FSOUND_Init/FSOUND_Close each hold it once).
void Acquire();
void Release();

// Reads and decodes a file (a game path); null when it cannot be read.
Clip* LoadClip(const std::string& gamePath);
// Stops every voice of the clip, then frees it.
void FreeClip(Clip* clip);

// Starts the clip on a free voice of the group (the oldest is taken when none is free);
// returns a voice handle, never 0 or -1. `loop` repeats it until stopped.
int Play(Group group, Clip* clip, bool loop);
// Handles of one group never name a voice of the other.
bool IsPlaying(Group group, int voice);
void Stop(Group group, int voice);
// Restarts a playing voice with looping on or off (the mixer cannot change it in flight).
void SetLoop(Group group, int voice, bool loop);
void StopClip(Clip* clip);
void StopGroup(Group group);

// The switch and volume (0 to 100) of a group, from Config.txt.
void SetLevel(Group group, bool on, int volume);
// The mixer volume (0 to 128) voices of the group get.
int GroupVolume(Group group);

// Voices of the group playing now (for tests).
int PlayingCount(Group group);
// The clip's source path, for tests.
const std::string& ClipPath(const Clip* clip);
// How many times clips read from that game path have been started since the process
// began (for tests).
int TimesStarted(const std::string& gamePath);

}  // namespace qm::audio
