// The new-game scene reached from the title's "New Game": renaming a member on the kana grid
// (whole-character delete, the 16-byte limit, the grid's jumps), the start that asks for the
// town with the new party, the ways back to the title under its unbroken music, and the
// screen's layout at two window sizes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/scene_id.h"
#include "dungeon/dungeon.h"
#include "dungeon/dungeon_scene.h"
#include "game/global_objects.h"
#include "platform/audio/mixer.h"
#include "platform/runtime/clock.h"
#include "platform/harness/harness.h"
#include "scenes/new_game_scene.h"
#include "scenes/title_scene.h"
#include "tests/screenshot_image.h"
#include "tests/spine_harness.h"

namespace {

using qm::audio::Group;
using qmtest::GameRun;
using qmtest::Tap;

constexpr const char* kConfirm = "Material\\SE\\NewGame\\Push1.wav";
constexpr const char* kBack = "Material\\SE\\NewGame\\Push2.wav";
constexpr const char* kError = "Material\\SE\\NewGame\\Empty.wav";

CNewGameScene& Scene() { return g_NewGameScene; }
PlayerData& Party() { return g_Session.party; }

// A game on the new-game screen, entered from the title as a player does.
std::unique_ptr<GameRun> StartNewGame(int frameRate = 0, int screen = 1,
                                      qm::VideoBackend video = qm::VideoBackend::kRecord) {
  qmtest::GameOptions options;
  options.video = video;
  options.shippedFiles = true;
  options.config = qmtest::ConfigFields(frameRate, screen);
  auto game = std::make_unique<GameRun>(options);
  EXPECT_TRUE(qmtest::RunUntilScene(*game, SCENE_TITLE));
  qm::harness::TapKey(VK_RETURN);  // the cursor starts on "New Game"
  EXPECT_TRUE(qmtest::RunUntilScene(*game, SCENE_NEWGAME));
  return game;
}

void TapTimes(GameRun& game, int key, int times) {
  for (int i = 0; i < times; ++i) Tap(game, key);
}

TEST(ScenesNewGame, RenamedMemberReachesTheTownRequest) {
  auto game = StartNewGame();
  const int music = g_TitleScene.musicChannel;
  ASSERT_TRUE(qm::audio::IsPlaying(Group::kMusic, music));
  const std::string fencer = Party().members[0].name;
  const std::string mage = Party().members[2].name;
  EXPECT_TRUE(Party().formation.empty());
  EXPECT_EQ(Party().deepestFloor, 1);

  // The fighter, whose name starts with two single-byte letters before a kana.
  Tap(*game, VK_RIGHT);
  Party().members[1].name = "Go" "ウ";
  ASSERT_TRUE(Tap(*game, VK_RETURN, kConfirm));
  ASSERT_EQ(Scene().entryOpen, 1);
  EXPECT_EQ(Scene().editName, "Go" "ウ");
  EXPECT_EQ(Scene().gridRow, 0);
  EXPECT_EQ(Scene().gridColumn, 0);

  // BackSpace takes a whole character each time: the kana, then one letter.
  EXPECT_TRUE(Tap(*game, VK_BACK, kBack));
  EXPECT_EQ(Scene().editName, "Go");
  EXPECT_TRUE(Tap(*game, VK_BACK, kBack));
  EXPECT_EQ(Scene().editName, "G");

  // "G" and seven kana make 15 bytes; an eighth kana would pass 16 and is refused.
  TapTimes(*game, VK_RETURN, 7);  // あ at row 0, column 0
  EXPECT_EQ(Scene().editName, "G" "あああああああ");
  EXPECT_TRUE(Tap(*game, VK_RETURN, kError));
  EXPECT_EQ(Scene().editName, "G" "あああああああ");
  EXPECT_TRUE(Tap(*game, VK_BACK, kBack));
  Tap(*game, 'K');  // down to な
  Tap(*game, 'L');  // right to に
  EXPECT_TRUE(Tap(*game, VK_SPACE, kConfirm));
  EXPECT_EQ(Scene().editName, "G" "ああああああに");

  // Up from row 1 column 1 to row 0, up again to the last row; left from its first
  // character wraps to the done button.
  Tap(*game, VK_UP);
  Tap(*game, VK_UP);
  EXPECT_EQ(Scene().gridRow, 8);
  Tap(*game, VK_LEFT);
  Tap(*game, VK_LEFT);
  EXPECT_EQ(Scene().gridColumn, 18);
  EXPECT_TRUE(Tap(*game, VK_RETURN, kConfirm));
  EXPECT_EQ(Scene().entryOpen, 0);
  EXPECT_EQ(Party().members[1].name, "G" "ああああああに");

  // Start: the town is asked for with the renamed party and nothing else changed.
  TapTimes(*game, VK_RIGHT, 2);
  ASSERT_EQ(Scene().pageCursor, CNewGameScene::kStartButton);
  EXPECT_TRUE(Tap(*game, VK_RETURN, kConfirm));
  EXPECT_EQ(g_Scene, SCENE_TOWN);
  EXPECT_EQ(Party().members[0].name, fencer);
  EXPECT_EQ(Party().members[1].name, "G" "ああああああに");
  EXPECT_EQ(Party().members[2].name, mage);
  EXPECT_TRUE(Party().formation.empty());
  const bool onlyKeyA[4] = {true, false, false, false};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Party().skillKeys[i], onlyKeyA[i]) << i;
  for (const auto& progress : g_Dungeon.mapData.treasureProgress) EXPECT_TRUE(progress.empty());
  // Until that request the title's music played on; leaving for the town ends it.
  EXPECT_TRUE(qm::audio::IsPlaying(Group::kMusic, music));
  ASSERT_TRUE(game->RunFrames(1));
  EXPECT_FALSE(qm::audio::IsPlaying(Group::kMusic, music));
}

TEST(ScenesNewGame, CancelAndBackLeaveTheNameAndReturnToTheTitle) {
  auto game = StartNewGame();
  const int music = g_TitleScene.musicChannel;
  const std::string fencer = Party().members[0].name;
  Tap(*game, VK_RETURN);
  TapTimes(*game, VK_RETURN, 2);
  EXPECT_EQ(Scene().editName, fencer + "ああ");
  // Cancel (row 8, column 11) keeps the old name.
  Tap(*game, VK_UP);
  TapTimes(*game, VK_LEFT, 3);  // 0 wraps to done, then delete, then cancel
  ASSERT_EQ(Scene().gridColumn, 11);
  EXPECT_TRUE(Tap(*game, VK_RETURN, kBack));
  EXPECT_EQ(Scene().entryOpen, 0);
  EXPECT_EQ(Party().members[0].name, fencer);
  // Esc in the entry only closes it, F as well.
  for (int key : {static_cast<int>(VK_ESCAPE), static_cast<int>('F')}) {
    Tap(*game, VK_RETURN);
    Tap(*game, VK_RETURN);
    EXPECT_TRUE(Tap(*game, key, kBack));
    EXPECT_EQ(Scene().entryOpen, 0);
    EXPECT_EQ(g_Scene, SCENE_NEWGAME);
    EXPECT_EQ(Party().members[0].name, fencer);
  }
  // Esc on the page goes back to the title, whose music never stopped.
  EXPECT_TRUE(Tap(*game, VK_ESCAPE, kBack));
  EXPECT_EQ(g_Scene, SCENE_TITLE);
  ASSERT_TRUE(game->RunFrames(2));
  EXPECT_EQ(g_ActiveScene, SCENE_TITLE);
  EXPECT_EQ(g_TitleScene.musicChannel, music);
  EXPECT_TRUE(qm::audio::IsPlaying(Group::kMusic, music));
  EXPECT_EQ(qm::audio::PlayingCount(Group::kMusic), 1);

  // Again in: left from the first member is the back button, whose confirm leaves too.
  qm::harness::TapKey(VK_RETURN);
  ASSERT_TRUE(qmtest::RunUntilScene(*game, SCENE_NEWGAME));
  EXPECT_EQ(Scene().pageCursor, 0);
  Tap(*game, 'J');
  EXPECT_EQ(Scene().pageCursor, CNewGameScene::kBackButton);
  EXPECT_TRUE(Tap(*game, VK_RETURN, kBack));
  EXPECT_EQ(g_Scene, SCENE_TITLE);
  ASSERT_TRUE(game->RunFrames(1));
  EXPECT_TRUE(qm::audio::IsPlaying(Group::kMusic, music));
}

struct GridMove {
  int row, column, key, toRow, toColumn;
};

TEST(ScenesNewGame, GridCursorJumps) {
  const GridMove moves[] = {
      {7, 13, VK_DOWN, 8, 11},   // onto the cancel button from its columns
      {7, 14, 'K', 8, 11},       //
      {0, 17, VK_UP, 8, 16},     // the delete button's second column
      {0, 19, 'I', 8, 18},       // the done button's second column
      {7, 7, VK_DOWN, 0, 7},     // columns 5 to 10 skip the button row
      {0, 10, VK_UP, 7, 10},     //
      {8, 11, VK_DOWN, 0, 11},   // from the last row down to the first
      {8, 0, VK_UP, 7, 0},       //
      {8, 4, VK_RIGHT, 8, 11},   // along the button row
      {8, 11, 'L', 8, 16},       //
      {8, 16, VK_RIGHT, 8, 18},  //
      {8, 18, VK_RIGHT, 8, 0},   //
      {8, 0, VK_LEFT, 8, 18},    //
      {8, 18, 'J', 8, 16},       //
      {8, 16, VK_LEFT, 8, 11},   //
      {8, 11, VK_LEFT, 8, 4},    //
      {8, 3, VK_LEFT, 8, 2},     //
      {0, 0, VK_LEFT, 0, 19},    // the character rows wrap
      {3, 19, VK_RIGHT, 3, 0},   //
  };
  auto game = StartNewGame();
  Tap(*game, VK_RETURN);
  ASSERT_EQ(Scene().entryOpen, 1);
  for (const GridMove& m : moves) {
    Scene().gridRow = m.row;
    Scene().gridColumn = m.column;
    Tap(*game, m.key);
    EXPECT_EQ(Scene().gridRow, m.toRow) << m.row << "," << m.column << " key " << m.key;
    EXPECT_EQ(Scene().gridColumn, m.toColumn) << m.row << "," << m.column << " key " << m.key;
  }
  // A character of the last row is typed; the delete button deletes.
  Scene().editName.clear();
  Scene().gridRow = 8;
  Scene().gridColumn = 4;
  Tap(*game, VK_RETURN);
  EXPECT_EQ(Scene().editName, "☆");
  Scene().gridColumn = 16;
  EXPECT_TRUE(Tap(*game, VK_RETURN, kBack));
  EXPECT_EQ(Scene().editName, "");
  EXPECT_TRUE(Tap(*game, VK_RETURN, kError));  // nothing left to delete
}

struct HeldDelete {
  int frames;  // BackSpace held this many frames
  int left;    // kana left of four
};

TEST(ScenesNewGame, HeldBackSpaceDeletesAtOnceThenTenTimesASecond) {
  // At 60 frames a second the counts 1, 31, 37, 43; at 30, 1, 16, 19, 22.
  const struct {
    int frameRate;
    HeldDelete points[5];
  } rates[] = {
      {1, {{1, 3}, {30, 3}, {31, 2}, {36, 2}, {43, 0}}},
      {0, {{1, 3}, {15, 3}, {16, 2}, {18, 2}, {22, 0}}},
  };
  for (const auto& rate : rates) {
    auto game = StartNewGame(rate.frameRate);
    Tap(*game, VK_RETURN);
    Scene().editName = "アイウエ";
    qm::harness::PressKey(VK_BACK);
    int held = 0;
    for (const HeldDelete& point : rate.points) {
      ASSERT_TRUE(game->RunFrames(point.frames - held));
      held = point.frames;
      EXPECT_EQ(Scene().editName.size(), 2u * point.left) << rate.frameRate << " held " << held;
    }
    qm::harness::ReleaseKey(VK_BACK);
  }
}

TEST(ScenesNewGame, LayoutAtTwoWindowSizes) {
  // Face width 64; slot k at W/2 - 2(64+50)s + k(64+50)s - 32s.
  const struct {
    int screen, width;
    qmtest::DrawnAt name, description;  // the first member's, from the shipped party
    std::vector<qmtest::DrawnAt> page, entry;
  } sizes[] = {
      {0, 640, {"", 224, 200}, {"", 140, 288},
       {{"Title.png", 320 - 486.4f, 240 - 243.2f},
        {"MenuBack.png", 320 - 75, 8 + 30},
        {"title_frame.png", 320 - 75, 8 + 30},
        {"Chara0.bmp", 112, 88},
        {"Chara1.bmp", 203.2f, 88},
        {"Chara2.bmp", 294.4f, 88},
        {"background.bmp", 385.6f, 88},
        {"background.bmp", 476.8f, 88},
        {"edge1.png", 108, 84},
        {"Frame1.png", 200, 160},
        {"Frame2.png", 120, 256},
        {"名前入力", 272, 50},
        {"開\n　始", 387, 96},
        {"戻\n　る", 478, 96},
        {"剣士", 296, 172},
        {"解説", 296, 264}},
       {{"Chara0.bmp", 294.4f, 88},
        {"edge1.png", 290.4f, 84},
        {"cursor.png", 80, 252},
        {"InputName.png", 80, 252},
        {"Frame1.png", 200, 160},
        {"剣士", 296, 172}}},
      {2, 1024, {"", 358, 320}, {"", 224, 460},
       {{"Title.png", 512 - 778.24f, 384 - 389.12f},
        {"MenuBack.png", 512 - 120, 12.8f + 30},
        {"Chara0.bmp", 179.2f, 140.8f},
        {"Chara1.bmp", 325.12f, 140.8f},
        {"Chara2.bmp", 471.04f, 140.8f},
        {"background.bmp", 616.96f, 140.8f},
        {"background.bmp", 762.88f, 140.8f},
        {"edge1.png", 172.8f, 134.4f},
        {"Frame1.png", 320, 256},
        {"Frame2.png", 192, 409.6f},
        {"名前入力", 435, 62},
        {"開\n　始", 619, 153},
        {"剣士", 473, 275},
        {"解説", 473, 422}},
       {{"Chara0.bmp", 471.04f, 140.8f},
        {"edge1.png", 464.64f, 134.4f},
        {"cursor.png", 128, 403.2f},
        {"InputName.png", 128, 403.2f},
        {"剣士", 473, 275}}},
  };
  for (const auto& size : sizes) {
    auto game = StartNewGame(0, size.screen);
    const float s = static_cast<float>(size.width) / 800;
    std::vector<qmtest::DrawnAt> page = size.page;
    page.push_back({Party().members[0].name, size.name.x, size.name.y});
    page.push_back({Party().members[0].description, size.description.x, size.description.y});
    qmtest::ExpectDrawnAt(qm::clock::FrameCount(), page, std::to_string(size.width));
    const auto heading = qmtest::TextDraws(qm::clock::FrameCount(), "名前入力");
    ASSERT_EQ(heading.size(), 1u);
    EXPECT_EQ(heading[0].fontHeight, size.width == 640 ? 18 : 29);
    EXPECT_EQ(heading[0].fontWidth, size.width == 640 ? 12 : 19);

    Tap(*game, VK_RETURN);
    qmtest::ExpectDrawnAt(qm::clock::FrameCount(), size.entry, std::to_string(size.width));
    // The cursor covers a cell, the cancel button or the delete button.
    const struct {
      int row, column;
      float width;
    } cursors[] = {{3, 5, 30}, {8, 11, 150}, {8, 16, 60}};
    for (const auto& c : cursors) {
      Scene().gridRow = c.row;
      Scene().gridColumn = c.column;
      ASSERT_TRUE(game->RunFrames(1));
      const auto cursor = qmtest::SpriteDraws(qm::clock::FrameCount(), "cursor.png");
      ASSERT_EQ(cursor.size(), 1u);
      EXPECT_NEAR(cursor[0].x, size.width / 2 - 300 * s + c.column * 30 * s, 0.01f);
      EXPECT_NEAR(cursor[0].right - cursor[0].left, c.width * s, 0.01f);
      EXPECT_EQ(cursor[0].a, 128);
    }
  }
}

// Mean of red minus blue over a rectangle: how warm (gold) it looks.
int Warmth(const qmtest::Shot& shot, int x0, int y0, int size) {
  int sum = 0;
  for (int y = y0; y < y0 + size; ++y)
    for (int x = x0; x < x0 + size; ++x) sum += shot.At(x, y).r - shot.At(x, y).b;
  return sum / (size * size);
}

TEST(ScenesNewGame, ScreenshotsOfThePageAndTheKanaGrid) {
  const struct {
    int screen, width, height;
  } sizes[] = {{1, 800, 600}, {2, 1024, 768}};
  for (const auto& size : sizes) {
    auto game = StartNewGame(0, size.screen, qm::VideoBackend::kGl);
    const float s = static_cast<float>(size.height) / 600;
    const int nameX = static_cast<int>(size.width / 2 - 120 * s), nameY = static_cast<int>(250 * s);
    const std::string label = std::to_string(size.width);
    {
      const std::string path = qmtest::ShootFrame(*game);
      qmtest::KeepShot(path, "new_game_page_" + label);
      qmtest::Shot shot(path);
      ASSERT_NE(shot.surface, nullptr);
      ASSERT_EQ(shot.surface->w, size.width);
      // The name and the description's first line in white, the class name in its light blue.
      EXPECT_GT(shot.WhitePixels(nameX, nameY, nameX + static_cast<int>(100 * s), nameY + static_cast<int>(23 * s)), 40);
      const int textX = static_cast<int>(size.width / 2 - 225 * s), textY = static_cast<int>(360 * s);
      EXPECT_GT(shot.WhitePixels(textX, textY, textX + static_cast<int>(400 * s), textY + static_cast<int>(23 * s)), 150);
      EXPECT_GT(shot.Pixels(size.width / 2 - static_cast<int>(40 * s), static_cast<int>(215 * s), size.width / 2 + static_cast<int>(40 * s),
                            static_cast<int>(238 * s),
                            [](SDL_Color c) { return c.b > 200 && c.g > 200 && c.r > 150 && c.r < 230; }),
                30);
    }
    // A name being typed: the fencer's name and two more kana, the cursor on ね.
    Tap(*game, VK_RETURN);
    Tap(*game, VK_RETURN);
    Tap(*game, 'K');
    Tap(*game, VK_RETURN);
    Tap(*game, 'L');
    Tap(*game, 'L');
    Tap(*game, 'L');
    ASSERT_EQ(Scene().gridRow, 1);
    ASSERT_EQ(Scene().gridColumn, 3);
    const std::string path = qmtest::ShootFrame(*game);
    qmtest::KeepShot(path, "new_game_grid_" + label);
    qmtest::Shot shot(path);
    ASSERT_NE(shot.surface, nullptr);
    EXPECT_GT(shot.WhitePixels(nameX, nameY, nameX + static_cast<int>(160 * s), nameY + static_cast<int>(23 * s)), 80);
    // The board's characters in every row, the cursor's cell warmer than its neighbours.
    const int boardX = static_cast<int>(size.width / 2 - 300 * s), boardY = static_cast<int>(size.height / 2 + 15 * s);
    const int cell = static_cast<int>(30 * s);
    for (int row = 0; row < 9; ++row)
      EXPECT_GT(shot.WhitePixels(boardX, boardY + row * cell, boardX + 5 * cell, boardY + (row + 1) * cell), 30) << row;
    const int cursor = Warmth(shot, boardX + 3 * cell + 2, boardY + cell + 2, cell - 4);
    EXPECT_GT(cursor, Warmth(shot, boardX + 5 * cell + 2, boardY + cell + 2, cell - 4) + 30);
    EXPECT_GT(cursor, Warmth(shot, boardX + 3 * cell + 2, boardY + 3 * cell + 2, cell - 4) + 30);
  }
}

}  // namespace
