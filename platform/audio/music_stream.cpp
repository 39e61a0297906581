#include "platform/audio/music_stream.h"

#include <mpg123.h>

#include <algorithm>
#include <cstring>

namespace qm::audio {

namespace {

constexpr int kTailFrames = 1024;

mpg123_ssize_t ReadSource(void* handle, void* out, size_t size) {
  auto* source = static_cast<MusicSource*>(handle);
  const std::size_t n = std::min(size, source->bytes->size() - source->at);
  std::memcpy(out, source->bytes->data() + source->at, n);
  source->at += n;
  return static_cast<mpg123_ssize_t>(n);
}

off_t SeekSource(void* handle, off_t offset, int whence) {
  auto* source = static_cast<MusicSource*>(handle);
  const off_t size = static_cast<off_t>(source->bytes->size());
  off_t base = 0;
  switch (whence) {
    case SEEK_SET: base = 0; break;
    case SEEK_CUR: base = static_cast<off_t>(source->at); break;
    case SEEK_END: base = size; break;
    default: return -1;
  }
  if (offset < -base || offset > size - base) return -1;
  source->at = static_cast<std::size_t>(base + offset);
  return base + offset;
}

// A decoder on `source` giving 16-bit samples, and the track's first format; null when the
// bytes are not a track it can read.
mpg123_handle* OpenDecoder(MusicSource* source, long* rate, int* channels) {
  static const bool initialised = (mpg123_init(), true);
  (void)initialised;
  int error = 0;
  mpg123_handle* decoder = mpg123_new(nullptr, &error);
  if (!decoder) return nullptr;
  mpg123_param(decoder, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
  mpg123_format_none(decoder);
  const long* rates = nullptr;
  size_t count = 0;
  mpg123_rates(&rates, &count);
  for (size_t i = 0; i < count; ++i) mpg123_format(decoder, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
  int encoding = 0;
  if (mpg123_replace_reader_handle(decoder, ReadSource, SeekSource, nullptr) != MPG123_OK ||
      mpg123_open_handle(decoder, source) != MPG123_OK ||
      mpg123_getformat(decoder, rate, channels, &encoding) != MPG123_OK) {
    mpg123_delete(decoder);
    return nullptr;
  }
  return decoder;
}

}  // namespace

bool MusicStream::Playable(const std::string& bytes) {
  MusicSource source{&bytes, 0};
  long rate = 0;
  int channels = 0;
  mpg123_handle* decoder = OpenDecoder(&source, &rate, &channels);
  if (!decoder) return false;
  mpg123_delete(decoder);
  return true;
}

MusicStream::MusicStream(const std::string& bytes, SDL_AudioFormat format, int rate, int channels)
    : source_{&bytes, 0}, deviceFormat_(format), deviceRate_(rate), deviceChannels_(channels) {
  long fileRate = 0;
  int fileChannels = 0;
  decoder_ = OpenDecoder(&source_, &fileRate, &fileChannels);
  if (!decoder_ || !Convert(fileRate, fileChannels)) End();
}

MusicStream::~MusicStream() {
  if (decoder_) mpg123_delete(decoder_);
  if (converter_) SDL_FreeAudioStream(converter_);
}

int MusicStream::Read(std::uint8_t* out, int size) {
  int written = 0;
  while (written < size) {
    if (earlierAt_ < earlier_.size()) {
      const std::size_t n = std::min(static_cast<std::size_t>(size - written), earlier_.size() - earlierAt_);
      std::memcpy(out + written, earlier_.data() + earlierAt_, n);
      earlierAt_ += n;
      written += static_cast<int>(n);
      if (earlierAt_ == earlier_.size()) {
        earlier_.clear();
        earlierAt_ = 0;
      }
    } else if (converter_ && SDL_AudioStreamAvailable(converter_) > 0) {
      const int got = SDL_AudioStreamGet(converter_, out + written, size - written);
      if (got <= 0) break;
      written += got;
    } else if (finished_) {
      break;
    } else {
      Decode();
    }
  }
  return written;
}

bool MusicStream::Finished() const {
  return finished_ && earlierAt_ == earlier_.size() && (!converter_ || SDL_AudioStreamAvailable(converter_) == 0);
}

std::size_t MusicStream::BytesHeld() const {
  return earlier_.size() - earlierAt_ + (converter_ ? static_cast<std::size_t>(SDL_AudioStreamAvailable(converter_)) : 0);
}

// One piece of the track into the converter.
void MusicStream::Decode() {
  size_t done = 0;
  const int result = mpg123_read(decoder_, buffer_, sizeof buffer_, &done);
  if (done > 0) {
    SDL_AudioStreamPut(converter_, buffer_, static_cast<int>(done));
    decodedThisPass_ = true;
    emptyReads_ = 0;
  }
  if (result == MPG123_NEW_FORMAT) {
    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_getformat(decoder_, &rate, &channels, &encoding) != MPG123_OK || !Convert(rate, channels)) End();
    return;
  }
  // A decoder that goes on giving nothing is at an end it does not report.
  if (result == MPG123_OK && (done > 0 || ++emptyReads_ < 64)) return;
  // The end of the track, or a part that cannot be decoded: start over, or end.
  emptyReads_ = 0;
  if (loop_ && decodedThisPass_ && mpg123_seek(decoder_, 0, SEEK_SET) >= 0) {
    decodedThisPass_ = false;
    return;
  }
  End();
}

void MusicStream::End() {
  finished_ = true;
  if (converter_) PushOut();
}

// The converter keeps the last samples back for its resampler until more follow: a little
// silence pushes them out.
void MusicStream::PushOut() {
  std::memset(buffer_, 0, sizeof buffer_);
  SDL_AudioStreamPut(converter_, buffer_, fileChannels_ * 2 * kTailFrames);
  SDL_AudioStreamFlush(converter_);
}

bool MusicStream::Convert(long rate, int channels) {
  if (converter_ && rate == fileRate_ && channels == fileChannels_) return true;
  if (converter_) {
    KeepConverted();
    SDL_FreeAudioStream(converter_);
  }
  fileRate_ = rate;
  fileChannels_ = channels;
  converter_ = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(channels), static_cast<int>(rate), deviceFormat_,
                                  static_cast<Uint8>(deviceChannels_), deviceRate_);
  return converter_ != nullptr;
}

// The samples the converter of the format that ends still holds, out of it before it goes:
// they are heard first. (Lost, a track that changes its format as it loops would give
// nothing to hear, ever, and the reads waiting for it would never end.)
void MusicStream::KeepConverted() {
  PushOut();
  const int available = SDL_AudioStreamAvailable(converter_);
  if (available <= 0) return;
  earlier_.erase(earlier_.begin(), earlier_.begin() + static_cast<std::ptrdiff_t>(earlierAt_));
  earlierAt_ = 0;
  const std::size_t at = earlier_.size();
  earlier_.resize(at + static_cast<std::size_t>(available));
  const int got = SDL_AudioStreamGet(converter_, earlier_.data() + at, available);
  earlier_.resize(at + static_cast<std::size_t>(std::max(got, 0)));
}

}  // namespace qm::audio
