// The built Material tree: every manifest row exists at its exact name, decodes, and has
// its size (pictures), or plays (sounds), or lasts 45 s or more and loops without a gap
// (music).
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "test_util.h"
#include "tools/qmmedia/manifest.h"

namespace fs = std::filesystem;

namespace {

const fs::path kContent = fs::path(QM_SOURCE_DIR) / "content" / "media";
const fs::path kBin = QM_BIN_DIR;

class MediaTree : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    Mix_Init(MIX_INIT_MP3);
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  }
  static void TearDownTestSuite() {
    Mix_CloseAudio();
    Mix_Quit();
    IMG_Quit();
    SDL_Quit();
  }
  static qmmedia::Manifest Read() {
    qmmedia::Manifest m = qmmedia::ReadManifest(kContent / "manifest.txt");
    EXPECT_TRUE(m.problems.empty()) << m.problems.front();
    return m;
  }
};

// The exact name must be there: a case-insensitive match would hide a misspelt file.
bool ExistsExactly(const fs::path& file) {
  if (!fs::exists(file.parent_path())) return false;
  for (const auto& entry : fs::directory_iterator(file.parent_path()))
    if (entry.path().filename() == file.filename()) return true;
  return false;
}

TEST_F(MediaTree, EveryPictureDecodesAtItsSize) {
  int pictures = 0;
  for (const qmmedia::ManifestRow& row : Read().rows) {
    if (row.width == 0) continue;
    ++pictures;
    const fs::path file = kBin / qmmedia::RelativeOutputPath(row.name);
    ASSERT_TRUE(ExistsExactly(file)) << row.name;
    SDL_Surface* s = IMG_Load(file.c_str());
    ASSERT_NE(s, nullptr) << row.name << ": " << IMG_GetError();
    EXPECT_EQ(s->w, row.width) << row.name;
    EXPECT_EQ(s->h, row.height) << row.name;
    // BMP and JPEG are opaque 24-bit pictures, but a BMP asked to keep its alpha.
    const std::string ext = file.extension().string();
    const bool alpha = ext == ".bmp" && row.args.count("bmp") && row.args.at("bmp") == "32";
    if (ext == ".bmp" || ext == ".jpg") {
      EXPECT_EQ(s->format->BitsPerPixel, alpha ? 32 : 24) << row.name;
      EXPECT_EQ(s->format->Amask != 0, alpha) << row.name;
    }
    SDL_FreeSurface(s);
  }
  EXPECT_GE(pictures, 80);
}

TEST_F(MediaTree, EverySoundIs16BitPcmAndPlays) {
  int sounds = 0;
  for (const qmmedia::ManifestRow& row : Read().rows) {
    if (row.check != "wav") continue;
    ++sounds;
    const fs::path file = kBin / qmmedia::RelativeOutputPath(row.name);
    ASSERT_TRUE(ExistsExactly(file)) << row.name;
    const std::string bytes = qmtest::ReadBytes(file.string());
    ASSERT_GT(bytes.size(), 44u) << row.name;
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(bytes[20], 1) << row.name << ": not PCM";
    EXPECT_EQ(bytes[34], 16) << row.name << ": not 16-bit";
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    ASSERT_NE(chunk, nullptr) << row.name << ": " << Mix_GetError();
    EXPECT_GT(chunk->alen, 400u) << row.name;  // a few milliseconds at least
    Mix_FreeChunk(chunk);
  }
  EXPECT_GE(sounds, 23);  // the battle tables add their own
}

TEST_F(MediaTree, EveryTrackLastsAndLoopsWithoutAGap) {
  int tracks = 0;
  for (const qmmedia::ManifestRow& row : Read().rows) {
    if (row.check != "mp3") continue;
    ++tracks;
    const fs::path file = kBin / qmmedia::RelativeOutputPath(row.name);
    ASSERT_TRUE(ExistsExactly(file)) << row.name;
    Mix_Music* music = Mix_LoadMUS(file.c_str());
    ASSERT_NE(music, nullptr) << row.name << ": " << Mix_GetError();
    EXPECT_EQ(Mix_GetMusicType(music), MUS_MP3) << row.name;
    const double seconds = Mix_MusicDuration(music);
    EXPECT_GE(seconds, 45.0) << row.name;
    Mix_FreeMusic(music);

    // Decoded whole, the loop's last samples run on into its first ones: no silence at
    // either end and no jump across the seam larger than the music's own steps.
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    ASSERT_NE(chunk, nullptr) << row.name << ": " << Mix_GetError();
    const int16_t* pcm = reinterpret_cast<const int16_t*>(chunk->abuf);
    const size_t frames = chunk->alen / 4;
    EXPECT_NEAR(frames / 44100.0, seconds, 0.05) << row.name << ": padding or delay kept";
    double step = 0, peakEnds = 0;
    for (size_t i = 1; i < frames; ++i) step = std::max(step, std::fabs(double(pcm[2 * i]) - pcm[2 * i - 2]));
    for (size_t i = 0; i < 2205; ++i)
      peakEnds = std::max({peakEnds, std::fabs(double(pcm[2 * i])), std::fabs(double(pcm[2 * (frames - 1 - i)]))});
    const double seam = std::fabs(double(pcm[0]) - pcm[2 * (frames - 1)]);
    EXPECT_LE(seam, step) << row.name;
    EXPECT_GT(peakEnds, 300) << row.name << ": silence at the loop point";
    Mix_FreeChunk(chunk);
  }
  EXPECT_EQ(tracks, 11);
}

}  // namespace
