// A music file decoded a little at a time, as the mixer asks for it, into the device's
// format: nothing is decoded before it plays, and a playing track holds only the samples
// about to be heard. The file's bytes are read once, at load, and shared by its streams.
#pragma once

#include "platform/internal.h"

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct mpg123_handle_struct;

namespace qm::audio {

// Where a decoder reads: a file's bytes in memory.
struct MusicSource {
  const std::string* bytes = nullptr;
  std::size_t at = 0;
};

class MusicStream {
 public:
  // True when `bytes` hold music the decoder can play.
  static bool Playable(const std::string& bytes);

  // Decodes `bytes` (which must outlive the stream) into samples of the device's format.
  MusicStream(const std::string& bytes, SDL_AudioFormat format, int rate, int channels);
  ~MusicStream();
  MusicStream(const MusicStream&) = delete;
  MusicStream& operator=(const MusicStream&) = delete;

  // A looping stream starts over at the end of the track, without a gap.
  void SetLoop(bool loop) { loop_ = loop; }
  // Writes up to `size` bytes of samples; fewer only when a track that does not loop ends.
  int Read(std::uint8_t* out, int size);
  // A track that does not loop has been read to its end (or could not be decoded).
  bool Finished() const;
  // Decoded samples held now, waiting to be read.
  std::size_t BytesHeld() const;

 private:
  void Decode();
  void End();
  bool Convert(long rate, int channels);
  void PushOut();
  void KeepConverted();

  MusicSource source_;
  mpg123_handle_struct* decoder_ = nullptr;
  SDL_AudioStream* converter_ = nullptr;
  // Samples of the track's earlier format, converted when its format changed, to be read
  // before the current converter's.
  std::vector<std::uint8_t> earlier_;
  std::size_t earlierAt_ = 0;
  SDL_AudioFormat deviceFormat_;
  int deviceRate_, deviceChannels_;
  long fileRate_ = 0;
  int fileChannels_ = 0;
  bool loop_ = false;
  bool finished_ = false;
  bool decodedThisPass_ = false;  // the current pass through the track gave samples
  int emptyReads_ = 0;
  std::uint8_t buffer_[16384];
};

}  // namespace qm::audio
