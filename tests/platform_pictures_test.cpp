// Pictures in the kit: what a file may cost is read from its header before any pixel is
// decoded, and the sprites of one file share one decoded picture and one texture.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>

#include "core/scene_id.h"
#include "platform/easy3d/easy3d.h"
#include "platform/easy3d/kit_state.h"
#include "platform/easy3d/picture_file.h"
#include "platform/file_refusal.h"
#include "platform/harness/harness.h"
#include "tests/scratch_dir.h"
#include "tests/spine_harness.h"
#include "tests/test_util.h"

namespace {

using qm::e3d::PictureFormat;

std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s += static_cast<char>(b);
  return s;
}

std::string Be32(std::uint32_t v) { return Bytes({int(v >> 24), int(v >> 16 & 255), int(v >> 8 & 255), int(v & 255)}); }
std::string Le32(std::uint32_t v) { return Bytes({int(v & 255), int(v >> 8 & 255), int(v >> 16 & 255), int(v >> 24)}); }

std::string Png(std::uint32_t w, std::uint32_t h) {
  return Bytes({0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}) + Be32(13) + "IHDR" + Be32(w) + Be32(h) +
         Bytes({8, 6, 0, 0, 0});
}

std::string Bmp(std::uint32_t info, std::uint32_t w, std::uint32_t h) {
  std::string header = "BM" + Le32(0) + Le32(0) + Le32(54) + Le32(info);
  if (info == 12) return header + Bytes({int(w & 255), int(w >> 8), int(h & 255), int(h >> 8), 1, 0, 24, 0});
  return header + Le32(w) + Le32(h) + Bytes({1, 0, 24, 0}) + std::string(24, '\0');
}

// A start of image, then segments of the given marker bytes (each with a length and a
// little content), then a frame marker of `type` for w x h.
std::string Jpeg(std::initializer_list<int> segments, int type, int w, int h) {
  std::string s = Bytes({0xFF, 0xD8});
  for (int marker : segments) s += Bytes({0xFF, marker, 0, 6, 1, 2, 3, 4});
  s += Bytes({0xFF, 0xFF, 0xFF, type, 0, 17, 8, h >> 8, h & 255, w >> 8, w & 255, 3});
  return s + std::string(9, '\0');
}

// Bytes of noise, the same for the same seed.
std::string Noise(unsigned seed, std::size_t size) {
  std::mt19937 random(seed);
  std::string s(size, '\0');
  for (char& c : s) c = static_cast<char>(random());
  return s;
}

TEST(PlatformPictures, HeadersGiveTheFormatAndSizeBeforeAnyPixel) {
  struct Case {
    std::string bytes;
    bool known;
    PictureFormat format;
    int width, height;
  };
  const Case cases[] = {
      {Png(640, 480), true, PictureFormat::kPng, 640, 480},
      {Png(20000, 20000), true, PictureFormat::kPng, 20000, 20000},  // known, then refused by size
      {Png(0, 480), false, {}, 0, 0},
      {Png(0x80000000u, 4), false, {}, 0, 0},
      {Png(640, 480).substr(0, 20), false, {}, 0, 0},
      {Png(640, 480).replace(12, 4, "IDAT"), false, {}, 0, 0},  // the decoder wants IHDR first
      {Bmp(40, 100, static_cast<std::uint32_t>(-50)), true, PictureFormat::kBmp, 100, 50},  // rows top first
      {Bmp(124, 33, 44), true, PictureFormat::kBmp, 33, 44},
      {Bmp(12, 16, 8), true, PictureFormat::kBmp, 16, 8},
      {Bmp(40, static_cast<std::uint32_t>(-3), 8), false, {}, 0, 0},
      {Jpeg({0xE0, 0xE1, 0xDB}, 0xC0, 400, 300), true, PictureFormat::kJpeg, 400, 300},
      {Jpeg({0xC4}, 0xC2, 64, 32), true, PictureFormat::kJpeg, 64, 32},  // C4 holds tables, not a frame
      {Jpeg({0xE0, 0xDA}, 0xC0, 64, 32), false, {}, 0, 0},  // the scan starts before any frame
      {Jpeg({}, 0xC0, 64, 0), false, {}, 0, 0},             // a height given later is not read
      {Jpeg({0xE0}, 0xC0, 64, 32).substr(0, 12), false, {}, 0, 0},
      {Jpeg({}, 0xC0, 64, 32).replace(8, 1, 1, 9), false, {}, 0, 0},   // a frame of 9-bit samples
      {Jpeg({}, 0xC0, 64, 32).replace(13, 1, 1, 5), false, {}, 0, 0},  // five components in room for three
      {Bmp(40, 100, 50).replace(26, 1, 1, 2), false, {}, 0, 0},       // two planes
      // A start of image, or "BM", then noise: a frame or a size read out of noise is none
      // (each of these once gave a size of thousands or millions of pixels a side).
      {Bytes({0xFF, 0xD8}) + Noise(16, 4096), false, {}, 0, 0},
      {Bytes({0xFF, 0xD8}) + Noise(347, 4096), false, {}, 0, 0},
      {"BM" + Noise(1, 4096), false, {}, 0, 0},
      {"GIF89a" + std::string(20, '\0'), false, {}, 0, 0},
      {Bytes({0xFF}), false, {}, 0, 0},
  };
  int row = 0;
  for (const Case& c : cases) {
    SDL_RWops* in = SDL_RWFromConstMem(c.bytes.data(), static_cast<int>(c.bytes.size()));
    ASSERT_NE(in, nullptr);
    SDL_RWseek(in, 0, RW_SEEK_SET);
    qm::e3d::PictureHeader header;
    EXPECT_EQ(qm::e3d::ReadPictureHeader(in, &header), c.known) << "case " << row;
    EXPECT_EQ(SDL_RWtell(in), 0) << "case " << row;  // the decoder reads from the start
    if (c.known) {
      EXPECT_EQ(header.format, c.format) << "case " << row;
      EXPECT_EQ(header.width, c.width) << "case " << row;
      EXPECT_EQ(header.height, c.height) << "case " << row;
    }
    SDL_RWclose(in);
    ++row;
  }
}

// The PNG decoder reads on past the end of its stream for ever when a chunk runs past it: a
// PNG is decoded only when every chunk up to IEND lies inside the file.
TEST(PlatformPictures, APngIsDecodedOnlyWhenItsChunksLieInsideIt) {
  const std::string whole = qmtest::ReadBytes(std::string(QM_FIXTURE_DIR) + "/spine/Material/Graphic/Title/v2.png");
  ASSERT_GT(whole.size(), 12u);
  const struct {
    std::string bytes;
    bool decoded;
  } cases[] = {
      {whole, true},
      {whole.substr(0, whole.size() - 12), false},  // no IEND
      {whole.substr(0, whole.size() / 2), false},   // cut inside a chunk
      {qmtest::ReadBytes(std::string(QM_FIXTURE_DIR) + "/pictures/chunk_past_end.png"), false},
  };
  int row = 0;
  for (const auto& c : cases) {
    SDL_RWops* in = SDL_RWFromConstMem(c.bytes.data(), static_cast<int>(c.bytes.size()));
    ASSERT_NE(in, nullptr);
    const int decodes = qm::e3d::PicturesDecoded();
    SDL_Surface* picture = qm::e3d::DecodePicture(in, {1024, 1024 * 1024});
    EXPECT_EQ(picture != nullptr, c.decoded) << "case " << row;
    EXPECT_EQ(qm::e3d::PicturesDecoded() - decodes, c.decoded ? 1 : 0) << "case " << row;
    SDL_FreeSurface(picture);
    SDL_RWclose(in);
    ++row;
  }
}

class PicturesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qm::RunOptions run;
    run.video = qm::VideoBackend::kRecord;
    run.virtualClock = true;
    qm::harness::StartKit(run, 800, 600);
  }
  void TearDown() override { qm::harness::End(); }

  static int Sprite(const std::string& path) {
    int id = 0;
    E3DCreateSprite(path.c_str(), 0, nullptr, &id);
    return id;
  }
};

TEST_F(PicturesTest, SpritesOfOneFileShareOnePictureUntilTheLastIsGone) {
  const std::string folder = std::string(QM_FIXTURE_DIR) + "/spine/Material/Graphic/Title/";
  const int decoded = qm::e3d::PicturesDecoded();
  std::vector<int> sprites;
  for (int i = 0; i < 200; ++i) sprites.push_back(Sprite(folder + "v2.png"));
  sprites.push_back(Sprite(folder + "V2.PNG"));  // the same file, spelt otherwise
  EXPECT_EQ(qm::e3d::PicturesDecoded(), decoded + 1);
  const auto& pictures = qm::e3d::TheKit().pictures;
  ASSERT_EQ(pictures.size(), 1u);
  const qm::e3d::SharedPicture& shared = pictures.begin()->second;
  EXPECT_EQ(shared.sprites, 201);
  EXPECT_NE(shared.texture, 0);
  int w = 0, h = 0;
  E3DGetSpriteSize(sprites.back(), &w, &h);
  EXPECT_EQ(w, 126);
  EXPECT_EQ(h, 86);
  for (std::size_t i = 1; i < sprites.size(); ++i) E3DDestroySprite(sprites[i]);
  ASSERT_EQ(pictures.size(), 1u);  // one sprite still draws it
  E3DDestroySprite(sprites[0]);
  EXPECT_TRUE(pictures.empty());
  Sprite(folder + "v2.png");  // made again: decoded again
  EXPECT_EQ(qm::e3d::PicturesDecoded(), decoded + 2);
}

// A picture larger than 8192 on a side or of more than 4096 x 4096 pixels is refused before
// the decoder sees it, and its sprite is 1 x 1 as an unreadable picture's is; one within
// both bounds goes to the decoder (these headers have no pixels, so it fails there), and
// bytes with no header at all never do. Each is named on stderr: too large, or unreadable.
TEST_F(PicturesTest, AnOversizedPictureIsRefusedBeforeItsPixels) {
  qmtest::ScopedWorkDir dir;
  const auto headerOnly = [](std::uint32_t w, std::uint32_t h) { return Png(w, h) + Be32(0) + Be32(0) + "IEND" + Be32(0); };
  const struct {
    const char* what;
    std::string bytes;
    bool decoded;
    const char* reason;
  } cases[] = {
      {"20000 x 20000", qmtest::ReadBytes(std::string(QM_FIXTURE_DIR) + "/pictures/oversized.png"), false, "too large"},
      {"8192 x 8192", headerOnly(8192, 8192), false, "too large"},
      {"4097 x 4096", headerOnly(4097, 4096), false, "too large"},
      {"8193 x 1", headerOnly(8193, 1), false, "too large"},
      {"JPEG of 20000 x 20000", Jpeg({0xE0}, 0xC0, 20000, 20000), false, "too large"},
      {"4096 x 4096", headerOnly(4096, 4096), true, "unreadable"},
      {"8192 x 2048", headerOnly(8192, 2048), true, "unreadable"},
      {"JPEG start, then noise", Bytes({0xFF, 0xD8}) + Noise(360, 4096), false, "unreadable"},
      {"BM, then noise", "BM" + Noise(5, 4096), false, "unreadable"},
  };
  qm::ForgetRefusedFiles();
  int row = 0;
  for (const auto& c : cases) {
    const std::string file = dir.path() + "/picture" + std::to_string(row++) + ".png";
    qmtest::WriteBytes(file, c.bytes);
    const int decoded = qm::e3d::PicturesDecoded();
    testing::internal::CaptureStderr();
    const int id = Sprite(file);
    const std::string err = testing::internal::GetCapturedStderr();  // after the decoder's own words
    EXPECT_EQ(err.substr(std::min(err.find("QuillmarchV2: "), err.size())),
              "QuillmarchV2: " + file + ": " + c.reason + "\n") << c.what;
    EXPECT_EQ(qm::e3d::PicturesDecoded() - decoded, c.decoded ? 1 : 0) << c.what;
    int w = 0, h = 0;
    EXPECT_EQ(E3DGetSpriteSize(id, &w, &h), 0) << c.what;
    EXPECT_EQ(w, 1) << c.what;
    EXPECT_EQ(h, 1) << c.what;
    E3DDestroySprite(id);
  }
  EXPECT_TRUE(qm::e3d::TheKit().pictures.empty());
}

// The effect table of 2,000 lines naming one sheet costs what one line costs.
TEST(PlatformPictures, ATableOfManyLinesNamingOnePictureDecodesItOnce) {
  int decodes[2] = {};
  const int lines[2] = {1, 2000};
  for (int run = 0; run < 2; ++run) {
    qmtest::GameOptions options;
    options.withPictures = false;
    options.prepare = [&, run] {
      std::filesystem::create_directories("Material/Graphic/Effect");
      std::filesystem::copy_file(std::string(QM_FIXTURE_DIR) + "/spine/Material/Graphic/Title/v2.png",
                                 "Material/Graphic/Effect/sheet.png");
      std::vector<std::vector<std::string>> records;
      for (int i = 1; i <= lines[run]; ++i) records.push_back({std::to_string(i), "sheet.png", "0", "8", "1", "800", "100"});
      qmtest::WriteCryptFile("Data\\Battle\\Effect.csv", records);
    };
    const int before = qm::e3d::PicturesDecoded();
    qmtest::GameRun game(options);
    decodes[run] = qm::e3d::PicturesDecoded() - before;
    const auto& pictures = qm::e3d::TheKit().pictures;
    auto sheet = std::find_if(pictures.begin(), pictures.end(),
                              [](const auto& p) { return p.first.ends_with("Effect/sheet.png"); });
    ASSERT_NE(sheet, pictures.end());
    EXPECT_EQ(sheet->second.sprites, lines[run]);
  }
  EXPECT_EQ(decodes[1], decodes[0]);
  EXPECT_GE(decodes[0], 1);
}

}  // namespace
