// The FSOUND music calls the game makes, over the shared SDL2_mixer device.
#pragma once

struct FSOUND_SAMPLE;

enum {
  FSOUND_FREE = -1,
  FSOUND_LOOP_OFF = 1,
  FSOUND_LOOP_NORMAL = 2,
};

signed char FSOUND_Init(int mixRate, int maxChannels, unsigned int flags);
void FSOUND_Close();
// Reads a music file, which is decoded as it plays; null when it cannot be read or holds no
// music. The slot and mode are accepted as the game passes them (a slot only names the
// caller's use).
FSOUND_SAMPLE* FSOUND_Sample_Load(int slot, const char* path, unsigned int mode, int offset,
                                  int length);
void FSOUND_Sample_Free(FSOUND_SAMPLE* sample);
// Starts the sample on a free music channel and returns the channel (never 0 or -1); -1
// when nothing can start. Channels of earlier starts stay distinct: a stale one does not
// play and stopping it does nothing.
int FSOUND_PlaySoundEx(int channel, FSOUND_SAMPLE* sample, void* dsp, signed char paused);
signed char FSOUND_SetLoopMode(int channel, unsigned int mode);
signed char FSOUND_IsPlaying(int channel);
signed char FSOUND_StopSound(int channel);
