// Music channels and sound effects on one device: separate handles, stale handles harmless.
#include <gtest/gtest.h>

#include "platform/audio/mixer.h"
#include "platform/audio/music_stream.h"
#include "platform/easy3d/easy3d.h"
#include "platform/file_refusal.h"
#include "platform/fmod/fmod.h"
#include "platform/harness/harness.h"
#include "tests/test_util.h"

namespace {

class AudioTest : public ::testing::TestWithParam<qm::VideoBackend> {
 protected:
  void SetUp() override {
    qm::RunOptions run;
    run.video = GetParam();
    run.virtualClock = true;
    qm::harness::StartKit(run, 64, 64);
  }
  void TearDown() override {
    FSOUND_Close();
    qm::harness::End();
  }
  static std::string Fixture(const char* name) { return std::string(QM_FIXTURE_DIR) + "/spine/Material/" + name; }
};

TEST_P(AudioTest, StaleAndForeignChannelsNeverPlay) {
  int effect = 0;
  E3DLoadSound(Fixture("SE/Title/Select.wav").c_str(), 0, 0, &effect);  // before FSOUND_Init
  FSOUND_Init(32000, 64, 0);
  FSOUND_SAMPLE* music = FSOUND_Sample_Load(0, Fixture("BGM/Title.mp3").c_str(), 0x1022130, 0, 0);
  ASSERT_NE(music, nullptr);
  EXPECT_FALSE(FSOUND_IsPlaying(-1));
  EXPECT_FALSE(FSOUND_IsPlaying(0));
  int first = FSOUND_PlaySoundEx(FSOUND_FREE, music, nullptr, 0);
  FSOUND_SetLoopMode(first, FSOUND_LOOP_NORMAL);
  EXPECT_NE(first, 0);
  EXPECT_NE(first, -1);
  EXPECT_TRUE(FSOUND_IsPlaying(first));
  FSOUND_StopSound(first);
  EXPECT_FALSE(FSOUND_IsPlaying(first));
  int second = FSOUND_PlaySoundEx(FSOUND_FREE, music, nullptr, 0);
  FSOUND_SetLoopMode(second, FSOUND_LOOP_NORMAL);
  EXPECT_NE(second, first);
  FSOUND_StopSound(first);  // stale: the new start goes on
  EXPECT_TRUE(FSOUND_IsPlaying(second));
  // Effect voices are not music channels.
  EXPECT_EQ(E3DPlaySound(effect, 0, 16384), 0);
  for (int small = 1; small < 64; ++small) EXPECT_FALSE(FSOUND_IsPlaying(small)) << small;
  FSOUND_Sample_Free(music);
  EXPECT_FALSE(FSOUND_IsPlaying(second));
  FSOUND_Close();
  // The effect outlives FSOUND_Close and can still be started.
  EXPECT_EQ(E3DPlaySound(effect, 0, 16384), 0);
  E3DDestroySound(effect);
  EXPECT_NE(E3DPlaySound(effect, 0, 16384), 0);
}

TEST_P(AudioTest, MissingFilesGiveNothingToPlay) {
  FSOUND_Init(32000, 64, 0);
  EXPECT_EQ(FSOUND_Sample_Load(0, "Material\\BGM\\none.mp3", 0, 0, 0), nullptr);
  EXPECT_EQ(FSOUND_PlaySoundEx(FSOUND_FREE, nullptr, nullptr, 0), -1);
  int effect = 0;
  E3DLoadSound("Material\\SE\\none.wav", 0, 0, &effect);
  EXPECT_NE(effect, 0);
  EXPECT_NE(E3DPlaySound(effect, 0, 16384), 0);
  EXPECT_EQ(E3DDestroySound(effect), 0);
}

TEST_P(AudioTest, AGroupSwitchedOffPlaysSilently) {
  qm::audio::SetLevel(qm::audio::Group::kEffects, false, 80);
  EXPECT_EQ(qm::audio::GroupVolume(qm::audio::Group::kEffects), 0);
  qm::audio::SetLevel(qm::audio::Group::kMusic, true, 150);
  EXPECT_EQ(qm::audio::GroupVolume(qm::audio::Group::kMusic), 128);
  qm::audio::SetLevel(qm::audio::Group::kEffects, true, 50);
  qm::audio::SetLevel(qm::audio::Group::kMusic, true, 50);
}

// On the real device a sound effect's header is read before it is decoded: what is not a
// WAV whose chunks fit in it, or would take more than a bound once converted, is refused
// and named on stderr (unreadable, too large).
TEST(AudioSoundEffects, OnlyAWavThatKeepsToItsSizeIsDecoded) {
  qm::RunOptions run;
  run.video = qm::VideoBackend::kGl;
  qm::harness::StartKit(run, 64, 64);
  const std::string wav = qmtest::ReadBytes(std::string(QM_FIXTURE_DIR) + "/spine/Material/SE/Title/Select.wav");
  ASSERT_EQ(wav.compare(0, 4, "RIFF"), 0);
  auto with = [&wav](std::size_t at, std::string bytes) { return wav.substr(0, at) + bytes + wav.substr(at + bytes.size()); };
  const struct {
    const char* what;
    std::string bytes;
    bool plays;
    const char* named;  // the reason on stderr
  } cases[] = {
      {"the fixture (8 kHz, 8-bit mono)", wav, true, nullptr},
      {"a data chunk of 4 GB in 273 bytes (found by fuzzing)",
       qmtest::ReadBytes(std::string(QM_FIXTURE_DIR) + "/audio/data_past_end.wav"), false, "unreadable"},
      {"a sample rate of 1 Hz", with(24, std::string("\1\0\0\0", 4)), false, "too large"},
      {"samples coded as MP3", with(20, std::string("\x55\0", 2)), false, "unreadable"},
      {"no data chunk", wav.substr(0, 36), false, "unreadable"},
      {"an MP3 file", qmtest::ReadBytes(std::string(QM_FIXTURE_DIR) + "/spine/Material/BGM/Title.mp3"), false,
       "unreadable"},
      {"a WAV of 33 MB, read whole by no one", wav + std::string(33u << 20, '\0'), false, "too large"},
  };
  qmtest::ScopedWorkDir dir;
  for (const auto& c : cases) {
    qmtest::WriteBytes("sound.wav", c.bytes);
    qm::ForgetRefusedFiles();  // the same file, named again
    int sound = 0;
    testing::internal::CaptureStderr();
    EXPECT_EQ(E3DLoadSound("sound.wav", 0, 0, &sound) == 0, c.plays) << c.what;
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              c.named ? std::string("QuillmarchV2: sound.wav: ") + c.named + "\n" : "") << c.what;
    EXPECT_EQ(E3DPlaySound(sound, 0, 16384) == 0, c.plays) << c.what;
    E3DDestroySound(sound);
  }
  // Music is held whole while it plays: a track past the same file bound is not read either.
  FSOUND_Init(32000, 64, 0);
  qmtest::WriteBytes("music.mp3", qmtest::ReadBytes(std::string(QM_FIXTURE_DIR) + "/spine/Material/BGM/Title.mp3") + std::string(33u << 20, '\0'));
  testing::internal::CaptureStderr();
  EXPECT_EQ(FSOUND_Sample_Load(0, "music.mp3", 0, 0, 0), nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "QuillmarchV2: music.mp3: too large\n");
  FSOUND_Close();
  qm::harness::End();
}

INSTANTIATE_TEST_SUITE_P(Backends, AudioTest, ::testing::Values(qm::VideoBackend::kRecord, qm::VideoBackend::kGl));

}  // namespace

namespace {

// The shipped title music, a full track of a minute or more, on the real (dummy) device:
// loading and starting it decodes only what is about to be heard.
TEST(AudioMusic, ATrackIsNotDecodedWholeBeforeItPlays) {
  qm::RunOptions run;
  run.video = qm::VideoBackend::kGl;
  qm::harness::StartKit(run, 64, 64);
  FSOUND_Init(32000, 64, 0);
  const std::string track = std::string(QM_BIN_DIR) + "/Material/BGM/Title.mp3";
  FSOUND_SAMPLE* music = FSOUND_Sample_Load(0, track.c_str(), 0x1022130, 0, 0);
  ASSERT_NE(music, nullptr);
  const int channel = FSOUND_PlaySoundEx(FSOUND_FREE, music, nullptr, 0);
  FSOUND_SetLoopMode(channel, FSOUND_LOOP_NORMAL);
  EXPECT_TRUE(FSOUND_IsPlaying(channel));
  // A whole minute is over 10 MB of samples; a stream holds a few hundred milliseconds.
  EXPECT_LT(qm::audio::DecodedBytesHeld(qm::audio::Group::kMusic), 256u * 1024u);
  FSOUND_Close();
  qm::harness::End();
}

// Half a second of two tones (24 kHz stereo, whole periods, so it loops seamlessly),
// decoded to the device's 44.1 kHz.
TEST(AudioMusic, AStreamEndsOrLoopsWithoutAGap) {
  const std::string bytes = qmtest::ReadBytes(std::string(QM_FIXTURE_DIR) + "/spine/Material/BGM/Title.mp3");
  ASSERT_TRUE(qm::audio::MusicStream::Playable(bytes));
  EXPECT_FALSE(qm::audio::MusicStream::Playable(std::string(4000, 'x')));
  constexpr int kFrame = 4, kHalfSecond = 22050 * kFrame;
  for (bool loop : {false, true}) {
    qm::audio::MusicStream stream(bytes, AUDIO_S16SYS, 44100, 2);
    stream.SetLoop(loop);
    std::vector<std::uint8_t> out(3 * kHalfSecond);
    int total = 0;
    for (int got = 1; got > 0 && total < static_cast<int>(out.size()); total += got) {
      got = stream.Read(out.data() + total, std::min<int>(4096, static_cast<int>(out.size()) - total));
      EXPECT_LT(stream.BytesHeld(), 64u * 1024u);
    }
    if (!loop) {
      // The whole track, then at most a little silence.
      EXPECT_GE(total, kHalfSecond);
      EXPECT_LE(total, kHalfSecond + kHalfSecond / 5);
      EXPECT_TRUE(stream.Finished());
      continue;
    }
    EXPECT_EQ(total, static_cast<int>(out.size()));
    EXPECT_FALSE(stream.Finished());
    // No stretch of silence where the track starts over.
    const auto* left = reinterpret_cast<const std::int16_t*>(out.data());
    int quiet = 0, longest = 0;
    for (int i = 0; i < total / kFrame; ++i) {
      quiet = std::abs(left[2 * i]) < 50 ? quiet + 1 : 0;
      longest = std::max(longest, quiet);
    }
    EXPECT_LT(longest, 8);
  }
}

// Two short tones (made with LAME), 16 kHz stereo and 22.05 kHz mono, one after the other
// in one file: the decoder reports the new format between them, and the samples of the
// first are still heard, before the second, whether the track loops or not.
TEST(AudioMusic, ATrackThatChangesItsFormatKeepsEverySample) {
  const std::string dir = std::string(QM_FIXTURE_DIR) + "/audio/";
  const std::string stereo = qmtest::ReadBytes(dir + "tone_16k_stereo.mp3");
  const std::string mono = qmtest::ReadBytes(dir + "tone_22k_mono.mp3");
  // The frames of the whole track that are heard (not near silence), and all it gives.
  auto decoded = [](const std::string& bytes, std::size_t* total) {
    qm::audio::MusicStream stream(bytes, AUDIO_S16SYS, 44100, 2);
    std::vector<std::int16_t> out(2048);
    int heard = 0;
    *total = 0;
    for (int got = 1; got > 0 && *total < (1u << 22);) {
      got = stream.Read(reinterpret_cast<std::uint8_t*>(out.data()), 4096);
      *total += static_cast<std::size_t>(got);
      for (int i = 0; i < got / 2; i += 2) heard += std::abs(out[i]) > 100 ? 1 : 0;
    }
    EXPECT_TRUE(stream.Finished());
    return heard;
  };
  const std::string track = stereo + mono;
  std::size_t first = 0, second = 0, both = 0;
  const int heardFirst = decoded(stereo, &first), heardSecond = decoded(mono, &second);
  ASSERT_GT(heardFirst, 2000);
  ASSERT_GT(heardSecond, 2000);
  ASSERT_GE(decoded(track, &both), heardFirst + heardSecond - 64);

  qm::audio::MusicStream looping(track, AUDIO_S16SYS, 44100, 2);
  looping.SetLoop(true);
  std::vector<std::uint8_t> out(4096);
  for (std::size_t total = 0; total < 4 * (first + second); total += out.size())
    ASSERT_EQ(looping.Read(out.data(), static_cast<int>(out.size())), static_cast<int>(out.size()));
  EXPECT_FALSE(looping.Finished());
}

}  // namespace
