// The ending on the record backend: the flash, each script command, the pages that wait for
// a key, the white fade, the staff roll and the end picture at both frame rates, the way
// back to the title, and files that are missing or broken.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>

#include "core/scene_id.h"
#include "dungeon/dungeon_scene.h"
#include "game/global_objects.h"
#include "platform/audio/mixer.h"
#include "platform/easy3d/easy3d.h"
#include "platform/fmod/fmod.h"
#include "platform/runtime/clock.h"
#include "platform/harness/harness.h"
#include "scenes/ending_scene.h"
#include "tests/spine_harness.h"

namespace {

namespace fs = std::filesystem;
using qm::audio::Group;
using qm::e3d::DrawRecord;
using qm::e3d::RecordKind;
using qmtest::GameRun;

const char* const kNames[3] = {"アレン", "ボルグ", "シエル"};

// Writes a script or roll as the game's writer does, but without the newline after the
// last line (which would load as one more empty line): the text ends at a zero byte.
void WriteLines(const std::string& gamePath, const std::vector<std::string>& lines) {
  std::vector<std::vector<std::string>> records;
  for (const std::string& line : lines) records.push_back({line});
  if (!records.empty()) records.back()[0].push_back('\0');
  qmtest::WriteCryptFile(gamePath, records);
}

void WritePicture(const std::string& path, int width, int height, Uint32 colour) {
  fs::create_directories(fs::path(path).parent_path());
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(surface, nullptr, colour);
  if (path.ends_with(".png")) IMG_SavePNG(surface, path.c_str());
  else SDL_SaveBMP(surface, path.c_str());
  SDL_FreeSurface(surface);
}

// A file's lines; nullopt: no file.
using Lines = std::optional<std::vector<std::string>>;
Lines L(std::initializer_list<std::string> lines) { return std::vector<std::string>(lines); }

// A game whose first scene is the ending, as the last battle asks for it: small pictures
// (96 x 128 portraits), the title's test music standing in for both pieces, and the two
// files as given.
class EndingRun {
 public:
  EndingRun(int frameRate, const Lines& script, const Lines& staff = std::nullopt) : game_(Options(frameRate)) {
    const std::string spine = std::string(QM_FIXTURE_DIR) + "/spine/Material/";
    for (const char* music : {"town20.mp3", "field07.mp3"}) {
      fs::create_directories("Material/BGM");
      fs::copy_file(spine + "BGM/Title.mp3", std::string("Material/BGM/") + music);
    }
    fs::create_directories("Material/SE/Title");
    fs::copy_file(spine + "SE/Title/Start.wav", "Material/SE/Title/Start.wav");
    for (int k = 0; k < 3; ++k) WritePicture("Material/Graphic/Player/Chara" + std::to_string(k) + ".bmp", 96, 128, 0xff8040c0u);
    WritePicture("Material/Graphic/Ending/pic.png", 40, 20, 0xff20a020u);
    WritePicture("Material/Graphic/Ending/end.png", 173, 88, 0xff202080u);
    if (script) WriteLines("Data\\Ending\\Ending.txt", *script);
    if (staff) WriteLines("Data\\Ending\\Staff.txt", *staff);
    for (int k = 0; k < 3; ++k) g_Session.party.members[k].name = kNames[k];
    g_Scene = SCENE_ENDING;
    first_ = qm::clock::FrameCount() + 1;
  }

  GameRun& game() { return game_; }
  // The ending's first frame.
  int first() const { return first_; }
  // Runs frames until `done` holds after one; false when it never did within `limit`.
  template <class Pred>
  bool RunUntil(Pred done, int limit = 20000) {
    for (int i = 0; i < limit; ++i) {
      if (!game_.RunFrames(1)) return false;
      if (done()) return true;
    }
    return false;
  }
  int frame() const { return qm::clock::FrameCount(); }

 private:
  static qmtest::GameOptions Options(int frameRate) {
    qmtest::GameOptions options;
    options.withPictures = false;
    options.config = qmtest::ConfigFields(frameRate, 1);
    return options;
  }
  GameRun game_;
  int first_ = 0;
};

// The texts the ending drew in a frame, in order.
std::vector<DrawRecord> EndingTexts(int frame) {
  std::vector<DrawRecord> out;
  for (const DrawRecord& r : qmtest::FrameRecords(frame))
    if (r.kind == RecordKind::kText && r.id == g_EndingScene.font) out.push_back(r);
  return out;
}

std::vector<int> Alphas(const std::vector<DrawRecord>& draws) {
  std::vector<int> alphas;
  for (const DrawRecord& r : draws) alphas.push_back(r.a);
  return alphas;
}

bool Drawn(const std::vector<DrawRecord>& texts, const std::string& text) {
  return std::any_of(texts.begin(), texts.end(), [&](const DrawRecord& r) { return r.text == text; });
}

int RateStep(int frameRate) { return frameRate == 1 ? 1 : 2; }

TEST(ScenesEnding, FlashThenEachLineFadesInOverASecond) {
  for (int frameRate : {1, 0}) {
    EndingRun run(frameRate, L({"一行目です", "二行目"}));
    const int step = RateStep(frameRate), flashFrames = 128 / step, f = run.first();
    ASSERT_TRUE(run.game().RunFrames(flashFrames + 60 / step + 1));
    EXPECT_TRUE(qm::audio::IsPlaying(Group::kMusic, g_EndingScene.bgmChannel));
    // The flash over the town picture, both full screen, two alpha steps a frame step.
    for (int k = 0; k < flashFrames; ++k) {
      auto flash = qmtest::SpriteDraws(f + k, "flash.bmp");
      ASSERT_FALSE(flash.empty()) << k;
      EXPECT_EQ(flash[0].a, 255 - 2 * step * k) << k;
      EXPECT_FLOAT_EQ(flash[0].right - flash[0].left, 800.0f);
      EXPECT_FLOAT_EQ(flash[0].bottom - flash[0].top, 600.0f);
      EXPECT_EQ(qmtest::SpriteDraws(f + k, "Town.jpg").size(), k + 1 < flashFrames ? 1u : 2u) << k;
      if (k + 1 < flashFrames) {
        EXPECT_TRUE(EndingTexts(f + k).empty()) << k;
      }
    }
    // The flash's last frame goes on with the first line, left-aligned on the longest line.
    const int lineStart = f + flashFrames - 1;
    auto texts = EndingTexts(lineStart);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "一行目です");
    EXPECT_EQ(texts[0].a, 4 * step);
    EXPECT_EQ(texts[0].x, 400 - 75);
    EXPECT_EQ(texts[0].y, 25 + 30 + 30);
    EXPECT_EQ(texts[0].fontHeight, 23);
    EXPECT_EQ(texts[0].fontWidth, 15);
    EXPECT_EQ(EndingTexts(lineStart + 60 / step - 1)[0].a, 240);
    // A second later the next line starts under it; the first stays fully shown.
    texts = EndingTexts(lineStart + 60 / step);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].a, 255);
    EXPECT_EQ(texts[1].text, "二行目");
    EXPECT_EQ(texts[1].a, 4 * step);
    EXPECT_EQ(texts[1].y, 115);
    // No frames-per-second text, and the window frame closes the second sprite batch.
    const auto records = qmtest::FrameRecords(lineStart);
    EXPECT_FALSE(std::any_of(records.begin(), records.end(),
                             [](const DrawRecord& r) { return r.kind == RecordKind::kText && r.id == -1; }));
    std::vector<size_t> batches;
    for (size_t i = 0; i < records.size(); ++i)
      if (records[i].kind == RecordKind::kBeginSprite) batches.push_back(i);
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_NE(records[batches[1] + 1].path.find("frame3_800.png"), std::string::npos);
  }
}

TEST(ScenesEnding, PageWaitsForANewPressOfSpaceOrEnter) {
  for (int key : {VK_SPACE, VK_RETURN}) {
    EndingRun run(0, L({"一", "@PAGE", "二"}));
    qm::harness::PressKey(key);  // held from before the page: it does not turn it
    ASSERT_TRUE(run.RunUntil([] { return g_EndingScene.scriptIndex == 1; }));
    ASSERT_TRUE(run.game().RunFrames(300));
    EXPECT_EQ(g_EndingScene.scriptIndex, 1u);
    auto texts = EndingTexts(run.frame());
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].a, 255);  // the page's last line, fully shown while it waits
    qm::harness::ReleaseKey(key);
    qm::harness::TapKey('A');
    ASSERT_TRUE(run.game().RunFrames(2));
    EXPECT_EQ(g_EndingScene.scriptIndex, 1u);
    qm::harness::TapKey(key);
    ASSERT_TRUE(run.game().RunFrames(1));
    EXPECT_TRUE(EndingTexts(run.frame()).empty());  // the page goes in the frame of the press
    ASSERT_TRUE(run.game().RunFrames(1));
    texts = EndingTexts(run.frame());
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "二");
    EXPECT_EQ(texts[0].y, 85);
  }
}

TEST(ScenesEnding, PortraitsFadeInOneByOneWithTheirNames) {
  EndingRun run(1, L({"12345678901234567890", "@FACE", "@FACE", "@PAGE", "x"}));
  ASSERT_TRUE(run.RunUntil([] { return g_EndingScene.scriptIndex == 1; }));
  const int f = run.frame() + 1;
  ASSERT_TRUE(run.RunUntil([] { return g_EndingScene.scriptIndex == 3; }));
  // 64 frame steps a portrait; the second @FACE ends in its first frame.
  EXPECT_EQ(run.frame(), f + 3 * 64);
  // One page line, the longest 20 bytes, portraits 96 x 128 in the window at 800 x 600.
  auto face = qmtest::SpriteDraws(f, "Chara0.bmp");
  ASSERT_EQ(face.size(), 1u);
  EXPECT_FLOAT_EQ(face[0].left, 250);
  EXPECT_FLOAT_EQ(face[0].top, 125);
  EXPECT_FLOAT_EQ(face[0].right - face[0].left, 96);
  EXPECT_EQ(face[0].a, 4);
  auto texts = EndingTexts(f);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[1].text, kNames[0]);
  EXPECT_EQ(texts[1].x, 356);
  EXPECT_EQ(texts[1].y, 177);
  EXPECT_EQ(texts[1].a, 4);
  // The portrait's last fading frame wraps to 0 and it is drawn shown in the same frame;
  // the next member's name starts at 0 beside the place of its portrait.
  EXPECT_EQ(Alphas(qmtest::SpriteDraws(f + 62, "Chara0.bmp")), std::vector<int>{252});
  EXPECT_EQ(Alphas(qmtest::SpriteDraws(f + 63, "Chara0.bmp")), (std::vector<int>{0, 255}));
  texts = EndingTexts(f + 63);
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[1].text, kNames[1]);
  EXPECT_EQ(texts[1].a, 0);
  EXPECT_EQ(texts[1].y, 177 + 138);
  EXPECT_EQ(texts[2].a, 255);
  auto second = qmtest::SpriteDraws(f + 64, "Chara1.bmp");
  ASSERT_EQ(second.size(), 1u);
  EXPECT_FLOAT_EQ(second[0].top, 125 + 138);
  // The page keeps the portraits and names until a press, which takes them in its frame.
  ASSERT_TRUE(run.game().RunFrames(100));
  for (const char* name : {"Chara0.bmp", "Chara1.bmp", "Chara2.bmp"})
    EXPECT_EQ(Alphas(qmtest::SpriteDraws(run.frame(), name)), std::vector<int>{255}) << name;
  EXPECT_EQ(EndingTexts(run.frame()).size(), 4u);
  qm::harness::TapKey(VK_SPACE);
  ASSERT_TRUE(run.game().RunFrames(1));
  EXPECT_TRUE(qmtest::SpriteDraws(run.frame(), "Chara2.bmp").empty());
  EXPECT_TRUE(EndingTexts(run.frame()).empty());
}

TEST(ScenesEnding, PositionInAnyCaseMovesTheBlockAndUnknownCommandsShowAsText) {
  EndingRun run(1, L({"@pos2", "@hello,world", "abc,def", "@PAGE"}));
  ASSERT_TRUE(run.game().RunFrames(128 + 1));
  EXPECT_EQ(g_EndingScene.scriptLines, (std::vector<std::string>{"@POS2", "@HELLO", "abc", "@PAGE"}));
  EXPECT_EQ(g_EndingScene.maxLineLength, 3);  // command lines do not count, even one shown as text
  EXPECT_EQ(g_EndingScene.posOffset, 2);
  auto texts = EndingTexts(run.frame());
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "@HELLO");
  EXPECT_EQ(texts[0].x, 377);
  EXPECT_EQ(texts[0].y, 25 + 30 + 60 + 30);
}

TEST(ScenesEnding, FadeOutChangeAndFadeInKeepTheirLengthAtBothRates) {
  for (int frameRate : {1, 0}) {
    EndingRun run(frameRate, L({"一", "@FADEOUT", "@CHANGE", "@FADEIN", "二", "@PAGE"}));
    const int step = RateStep(frameRate);
    ASSERT_TRUE(run.RunUntil([] { return g_EndingScene.scriptIndex == 1; }));
    const int townChannel = g_EndingScene.bgmChannel;
    ASSERT_TRUE(qm::audio::IsPlaying(Group::kMusic, townChannel));
    const int out = run.frame() + 1;
    ASSERT_TRUE(run.RunUntil([] { return g_EndingScene.scriptIndex == 5; }));
    // To black over 60 frame steps, the page gone from the first.
    for (int k = 0; k < 60 / step; ++k) {
      EXPECT_EQ(Alphas(qmtest::SpriteDraws(out + k, "Dungeon\\background.bmp")), std::vector<int>{4 * step * k}) << k;
      EXPECT_TRUE(EndingTexts(out + k).empty()) << k;
    }
    // One frame of the change, black; the field music in place of the town's.
    const int change = out + 60 / step;
    EXPECT_EQ(Alphas(qmtest::SpriteDraws(change, "Dungeon\\background.bmp")), std::vector<int>{255});
    EXPECT_EQ(qmtest::SpriteDraws(change, "Town.jpg").size(), 1u);
    EXPECT_FALSE(qm::audio::IsPlaying(Group::kMusic, townChannel));
    EXPECT_TRUE(qm::audio::IsPlaying(Group::kMusic, g_EndingScene.bgmChannel));
    EXPECT_EQ(qm::audio::PlayingCount(Group::kMusic), 1);
    // Back from black over the ending picture, then the next line without the overlay.
    for (int k = 0; k < 60 / step; ++k) {
      EXPECT_EQ(Alphas(qmtest::SpriteDraws(change + 1 + k, "Dungeon\\background.bmp")), std::vector<int>{255 - 4 * step * k})
          << k;
      EXPECT_EQ(qmtest::SpriteDraws(change + 1 + k, "ending.jpg").size(), 1u);
    }
    const int next = change + 1 + 60 / step;
    EXPECT_TRUE(qmtest::SpriteDraws(next, "Dungeon\\background.bmp").empty());
    EXPECT_TRUE(Drawn(EndingTexts(next), "二"));
    EXPECT_TRUE(qmtest::SpriteDraws(next, "Town.jpg").empty());
  }
}

// The roll rises 30 layout pixels a second at both rates; the end picture waits for the
// last picture, 100 high, to pass -100; Space then returns to the title.
TEST(ScenesEnding, WhiteFadeRollEndPictureAndBackToTheTitle) {
  for (int frameRate : {1, 0}) {
    EndingRun run(frameRate, std::nullopt, L({"スタッフ", "\\\\pic.png,100,100"}));
    const int step = RateStep(frameRate), f = run.first();
    ASSERT_TRUE(run.game().RunFrames(64 / step * 2 + 128 / step));
    // No script: the white fade starts in the flash's last frame and lasts 128 frame steps.
    const int fadeStart = f + 128 / step - 1;
    EXPECT_EQ(Alphas(qmtest::SpriteDraws(fadeStart, "flash.bmp")).back(), 2 * step);
    EXPECT_EQ(Alphas(qmtest::SpriteDraws(fadeStart + 128 / step - 1, "flash.bmp")).front(), 255);
    const int rollStart = fadeStart + 128 / step - 1;  // the fade's last frame rolls too
    auto texts = EndingTexts(rollStart);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "スタッフ");
    EXPECT_EQ(texts[0].r + texts[0].g + texts[0].b, 0);
    EXPECT_EQ(texts[0].x, 400 - 64);
    EXPECT_EQ(texts[0].y, static_cast<int>(600 - 0.5f * step));
    ASSERT_TRUE(run.game().RunFrames(60 / step));
    EXPECT_EQ(EndingTexts(rollStart + 60 / step)[0].y, static_cast<int>(570 - 0.5f * step));
    // The picture below the text comes into sight a second later, centred at its drawn size.
    EXPECT_TRUE(qmtest::SpriteDraws(rollStart + 60 / step - 1, "pic.png").empty());
    auto picture = qmtest::SpriteDraws(rollStart + 60 / step, "pic.png");
    ASSERT_EQ(picture.size(), 1u);
    EXPECT_FLOAT_EQ(picture[0].left, 350);
    EXPECT_FLOAT_EQ(picture[0].top, 630 - 0.5f * step * static_cast<float>(60 / step + 1));
    EXPECT_FLOAT_EQ(picture[0].right - picture[0].left, 100);
    EXPECT_FLOAT_EQ(picture[0].bottom - picture[0].top, 100);
    // The picture's top reaches -100 after (630 + 100) / 0.5 frame steps.
    ASSERT_TRUE(run.RunUntil([] { return !qmtest::SpriteDraws(qm::clock::FrameCount(), "end.png").empty(); }));
    EXPECT_EQ(run.frame(), rollStart + 1460 / step - 1);
    auto end = qmtest::SpriteDraws(run.frame(), "end.png");
    EXPECT_FLOAT_EQ(end[0].left, 400 - 86.5f);
    EXPECT_FLOAT_EQ(end[0].top, 300 - 44);
    EXPECT_FLOAT_EQ(end[0].right - end[0].left, 173);
    texts = EndingTexts(run.frame());
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text.find_first_not_of(" ()0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"),
              std::string::npos);
    EXPECT_EQ(texts[0].x, static_cast<int>(800 - 15 - 16 * texts[0].text.size()));
    EXPECT_EQ(texts[0].y, 560);
    EXPECT_EQ(texts[0].a, 2 * step);
    // A press before the notice is fully shown does nothing.
    qm::harness::TapKey(VK_RETURN);
    ASSERT_TRUE(run.game().RunFrames(1));
    EXPECT_EQ(g_Scene, SCENE_ENDING);
    ASSERT_TRUE(run.RunUntil([] { return g_EndingScene.logoAlpha == 255; }));
    const int effects = qm::audio::PlayingCount(Group::kEffects);
    const std::uint32_t before = qm::clock::NowMs();
    qm::harness::TapKey(VK_SPACE);
    ASSERT_TRUE(run.game().RunFrames(1));
    EXPECT_EQ(g_Scene, SCENE_TITLE);
    EXPECT_GE(qm::clock::NowMs() - before, 200u);
    EXPECT_EQ(qm::audio::PlayingCount(Group::kEffects), effects + 1);
    const int fieldChannel = g_EndingScene.bgmChannel;
    ASSERT_TRUE(run.game().RunFrames(1));
    EXPECT_EQ(g_ActiveScene, SCENE_TITLE);
    EXPECT_FALSE(qm::audio::IsPlaying(Group::kMusic, fieldChannel));
    const auto released = qmtest::ReleasedBeforeBye();
    for (const char* name : {"flash.bmp", "end.png", "pic.png", "Chara2.bmp", "ending.jpg"})
      EXPECT_TRUE(std::any_of(released.begin(), released.end(), [&](const std::string& p) { return p.ends_with(name); }))
          << name;
  }
}

TEST(ScenesEnding, ChannelLeftFromAnEarlierEndingIsNotTaken) {
  EndingRun run(0, std::nullopt);
  FSOUND_SAMPLE* other = FSOUND_Sample_Load(0, "Material\\BGM\\field07.mp3", 0x1022130, 0, 0);
  const int otherChannel = FSOUND_PlaySoundEx(FSOUND_FREE, other, nullptr, 0);
  g_EndingScene.bgmChannel = otherChannel;
  ASSERT_TRUE(run.game().RunFrames(1));
  EXPECT_NE(g_EndingScene.bgmChannel, otherChannel);
  EXPECT_TRUE(qm::audio::IsPlaying(Group::kMusic, g_EndingScene.bgmChannel));
  EXPECT_TRUE(qm::audio::IsPlaying(Group::kMusic, otherChannel));
  FSOUND_StopSound(otherChannel);
  FSOUND_Sample_Free(other);
}

// Missing, garbled or hostile files: the ending still runs to its end picture and back to
// the title, and nothing outside Material\Graphic\Ending is opened.
TEST(ScenesEnding, MissingOrBrokenFilesStillReachTheTitle) {
  const char kJunk[] = "\x9f\x00\xff@PAGE\n,,,\x81\\";
  const std::string garbage = std::string(kJunk, sizeof kJunk - 1) + std::string(40, '\x80');
  struct Case {
    const char* what;
    Lines script, staff;
    std::string raw;  // written as it stands, not encrypted
  };
  const Case cases[] = {
      {"no files", std::nullopt, std::nullopt, ""},
      {"garbage", std::nullopt, std::nullopt, garbage},
      {"far moves and hostile names", L({"@POS2147483647", "a", "@POS-2147483648", "b", "@FACE", "@FADEIN", ""}),
       L({"\\\\..\\..\\Config.txt,10,10", "\\\\", ",", "\\\\pic.png", "\\\\pic.png,-5,-2147483647"}), ""},
  };
  for (const Case& c : cases) {
    EndingRun run(0, c.script, c.staff);
    if (!c.raw.empty()) {
      qmtest::WriteBytes("Data/Ending/Ending.txt", c.raw);
      qmtest::WriteBytes("Data/Ending/Staff.txt", c.raw);
    }
    bool ended = run.RunUntil(
        [] {
          if (qm::clock::FrameCount() % 2) qm::harness::TapKey(VK_SPACE);  // taps in a row would count as held
          return g_ActiveScene == SCENE_TITLE;
        },
        10000);
    EXPECT_TRUE(ended) << c.what;
    for (const DrawRecord& r : qm::e3d::Records())
      EXPECT_EQ(r.path.find(".."), std::string::npos) << c.what << ": " << r.path;
    qm::e3d::ClearRecords();
  }
}

}  // namespace

namespace {

struct ShippedPlay {
  std::set<std::string> texts;    // every text the ending drew
  std::set<std::string> sprites;  // the file names of every sprite it drew
  int rollStart = 0, endShown = 0;
  bool onScreen = true;  // every page line and name within the 800 x 600 screen
  // Frames from the new picture's first to the roll in which its cover is more opaque than
  // in the frame before (no cover counts as 0): a frame of the picture uncovered before
  // its fade-in.
  std::vector<int> coverRises;
};

// The shipped ending from its request to the title, Space pressed every 40 frames as a
// player waiting on each page would, with a key script.
ShippedPlay PlayShipped(int frameRate) {
  qmtest::ScopedWorkDir scriptDir;
  const std::string script = scriptDir.path() + "/keys.txt";
  {
    std::ofstream out(script);
    for (int frame = 20; frame < 20000; frame += 40) out << frame << " SPACE tap\n";
  }
  qmtest::GameOptions options;
  options.shippedFiles = true;
  options.config = qmtest::ConfigFields(frameRate, 1);
  options.inputScript = script;
  GameRun game(options);
  for (int k = 0; k < 3; ++k) g_Session.party.members[k].name = kNames[k];
  g_Scene = SCENE_ENDING;
  ShippedPlay play;
  EXPECT_TRUE(game.RunFrames(1));
  const int font = g_EndingScene.font;
  EXPECT_TRUE(qmtest::RunUntilScene(game, SCENE_TITLE, 20000));
  std::map<int, int> cover;  // frame -> the cover's alpha, for frames that draw the new picture
  for (const DrawRecord& r : qm::e3d::Records()) {
    if (r.kind == RecordKind::kSprite && r.path.ends_with("ending.jpg")) cover.emplace(r.frame, 0);
    if (r.kind == RecordKind::kSprite && r.path.ends_with("Dungeon\\background.bmp") && cover.count(r.frame))
      cover[r.frame] = std::max(cover[r.frame], r.a);
    if (r.kind == RecordKind::kSprite && r.frame >= 1) {
      play.sprites.insert(r.path.substr(r.path.rfind('\\') + 1));
      if (play.endShown == 0 && r.path.ends_with("end.png")) play.endShown = r.frame;
    }
    if (r.kind != RecordKind::kText || r.id != font) continue;
    play.texts.insert(r.text);
    const bool black = r.r == 0 && r.g == 0 && r.b == 0;
    if (black && play.rollStart == 0) play.rollStart = r.frame;
    if (!black) {
      const float right = r.x + 15.0f * static_cast<float>(r.text.size());
      play.onScreen = play.onScreen && r.x >= 0 && right <= 800 && r.y >= 30 && r.y + 23 <= 600;
    }
  }
  int before = -1;
  for (const auto& [frame, alpha] : cover) {
    if (frame >= play.rollStart) break;
    if (before >= 0 && alpha > before) play.coverRises.push_back(frame);
    before = alpha;
  }
  return play;
}

TEST(ScenesEnding, ShippedEndingPlaysThroughTheRollBackToTheTitle) {
  const ShippedPlay at60 = PlayShipped(1);
  const std::vector<std::string> script = g_EndingScene.scriptLines;
  const std::vector<std::string> staff = g_EndingScene.staffLines;
  const ShippedPlay at30 = PlayShipped(0);
  // The script uses every command; each of its lines and its staff lines was shown.
  for (const char* command : {"@PAGE", "@FACE", "@FADEOUT", "@FADEIN", "@CHANGE", "@POS"})
    EXPECT_TRUE(std::any_of(script.begin(), script.end(), [&](const std::string& l) { return l.starts_with(command); }))
        << command;
  for (const ShippedPlay* play : {&at60, &at30}) {
    for (const std::string& line : script) {
      if (!line.empty() && line[0] != '@') {
        EXPECT_TRUE(play->texts.count(line)) << line;
      }
    }
    for (const std::string& line : staff) {
      if (!line.empty()) {
        EXPECT_TRUE(play->texts.count(line)) << line;
      }
    }
    for (const char* name : kNames) EXPECT_TRUE(play->texts.count(name)) << name;
    for (const char* picture : {"Town.jpg", "ending.jpg", "Chara0.bmp", "Chara1.bmp", "Chara2.bmp", "emblem.png",
                                "party.png", "march.png", "end.png"})
      EXPECT_TRUE(play->sprites.count(picture)) << picture;
    EXPECT_TRUE(play->onScreen);
    EXPECT_TRUE(play->coverRises.empty()) << "the new picture shows uncovered before frame " << play->coverRises[0];
    EXPECT_GT(play->endShown, play->rollStart);
  }
  // The roll takes the same time at both rates.
  EXPECT_NEAR(at60.endShown - at60.rollStart, 2 * (at30.endShown - at30.rollStart), 2);
}

}  // namespace
