// The load screen reached from the title's "Load Game": a saved slot loaded back into the
// party, the formation and the progress on the way to the town; empty and broken slots
// refused with the party left as it was; the prompt, the ways back to the title under its
// unbroken music, and the list's layout at two window sizes.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "core/scene_id.h"
#include "data/item_db.h"
#include "data/save_files.h"
#include "data/save_game.h"
#include "dungeon/dungeon.h"
#include "dungeon/dungeon_scene.h"
#include "dungeon/help_bar.h"
#include "game/global_objects.h"
#include "game/main_globals.h"
#include "platform/audio/mixer.h"
#include "platform/runtime/clock.h"
#include "platform/harness/harness.h"
#include "scenes/load_scene.h"
#include "scenes/new_game_scene.h"
#include "scenes/title_scene.h"
#include "tests/screenshot_image.h"
#include "tests/spine_harness.h"
#include "tests/test_util.h"

namespace {

namespace fs = std::filesystem;
using qm::audio::Group;
using qmtest::GameRun;
using qmtest::Tap;

// The three effect files Tap is asked to hear: confirm on opening or accepting the prompt, back on
// "いいえ", Esc or F, and error when the chosen slot cannot be loaded.
constexpr const char* kConfirm = "Material\\SE\\Dungeon\\Push1.wav";
constexpr const char* kBack = "Material\\SE\\Dungeon\\Push2.wav";
constexpr const char* kError = "Material\\SE\\Dungeon\\Empty.wav";

// Both return the globals the running game reads and writes, so a test can change or check them
// between taps.
CLoadScene& Scene() { return g_LoadScene; }
PlayerData& Party() { return g_Session.party; }

// EXPECT_TRUE is used here rather than ASSERT_TRUE because gtest's ASSERT macros can only be used
// in functions returning void; a run that never reaches the title still hands back its game.
// Screen 0 gives a 640-wide window, 1 gives 800 x 600 and 2 gives 1024 x 768.
std::unique_ptr<GameRun> StartOnTitle(int screen = 1, qm::VideoBackend video = qm::VideoBackend::kRecord) {
  qmtest::GameOptions options;
  options.video = video;
  options.shippedFiles = true;
  options.config = qmtest::ConfigFields(0, screen);
  auto game = std::make_unique<GameRun>(options);
  EXPECT_TRUE(qmtest::RunUntilScene(*game, SCENE_TITLE));
  return game;
}

// Down moves the title cursor from "New Game" to "Load Game" and Return confirms it; a failed
// ASSERT here ends only this helper, so the calling test carries on.
void EnterLoad(GameRun& game) {
  Tap(game, VK_DOWN);
  Tap(game, VK_RETURN);
  ASSERT_TRUE(qmtest::RunUntilScene(game, SCENE_LOAD));
}

// A new party, as the new-game scene loads it.
void LoadNewParty() {
  // A local scene pointed at the session's party, progress, item table and dungeon, so
  // LoadNewPlayer fills those globals without the new-game scene being entered.
  CNewGameScene loader;
  loader.party = &Party();
  loader.progress = &g_Session.progress;
  loader.itemDb = &g_ItemDb;
  loader.dungeon = &g_Dungeon;
  loader.LoadNewPlayer();
}

// A party on its way, saved to the slot as the town's save menu saves it.
void SaveParty(int slot) {
  // Starts from a fresh party, so every field not set below holds its new-game value and the save
  // differs from it only where the load test looks.
  LoadNewParty();
  PlayerData& p = Party();
  p.members[0].name = "セーブ";
  // Level 7 is above every other member's, so it becomes the slot summary's highest level, the
  // seventh value.
  p.members[2].level = 7;
  p.formation = {2, 0, 1};
  p.gold = 777;
  p.deepestFloor = 3;
  p.weapons.push_back({g_ItemDb.GetWeapon(1), 1});
  // Progress on floors 2 and 4; after a load the floor-2 map must hold exactly this one entry.
  g_Session.progress.treasureProgress[ProgressIndex(2)][CellKey(3, 7)] = {3, 7, true, true, 30};
  g_Session.progress.doorProgress[ProgressIndex(4)][CellKey(9, 8)] = {9, 8, true, false, 12};
  g_Session.showHelp = false;
  ASSERT_TRUE(SaveGame(g_Session, slot));
}

// The party, the formation, the progress and the key guide as the save writer writes them.
std::vector<RecordFields> Saved() { return SaveRecords(g_Session); }

// Something other than any save: another new party, renamed, with a box opened on floor 1.
void PlayAnotherParty() {
  // Differs from the saved party in a name, the formation, a floor-1 box and the key guide, so a
  // load that left any of these behind would show up in the records.
  LoadNewParty();
  Party().members[1].name = "ベツ";
  Party().formation = {1};
  g_Session.progress.treasureProgress[ProgressIndex(1)][CellKey(2, 2)] = {2, 2, true, true, 5};
  g_Session.showHelp = true;
}

TEST(ScenesLoad, SavedSlotReachesTheTownWithTheSameParty) {
  auto game = StartOnTitle();
  // Taken before the load screen opens, so the same channel can be checked playing there and
  // stopped once the town takes over.
  const int music = g_TitleScene.musicChannel;
  SaveParty(2);
  // Recorded right after the save and before the other party replaces it, so the loaded state can
  // be compared record for record.
  const std::vector<RecordFields> saved = Saved();
  PlayAnotherParty();
  EnterLoad(*game);
  EXPECT_TRUE(qm::audio::IsPlaying(Group::kMusic, music));
  // Five slots; a saved one holds seven summary values (date, time, highest level), an empty one
  // none.
  ASSERT_EQ(Scene().slots.size(), 5u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Scene().slots[i].size(), i == 2 ? 7u : 0u) << i;
  EXPECT_EQ(Scene().slots[2][6], 7);  // the highest level
  // The other party holds no skill key yet, which sets off the key A the load gives at the end.
  for (bool key : Party().skillKeys) EXPECT_FALSE(key);

  // I and K move, the arrows do not; up from DATA1 is DATA5.
  Tap(*game, VK_DOWN);
  Tap(*game, VK_UP);
  // Still on DATA1, because the arrows were ignored.
  EXPECT_EQ(Scene().slotCursor, 0);
  EXPECT_TRUE(Tap(*game, 'I', "Material\\SE\\Dungeon\\Select.wav"));
  // Up from the first slot wraps to the last; the three K taps below then go 4, 0, 1, 2.
  EXPECT_EQ(Scene().slotCursor, 4);
  Tap(*game, 'K');
  Tap(*game, 'K');
  Tap(*game, 'K');
  ASSERT_EQ(Scene().slotCursor, 2);
  EXPECT_TRUE(Tap(*game, VK_RETURN, kConfirm));
  // The prompt opens on its first choice, "はい".
  ASSERT_EQ(Scene().promptOpen, 1);
  EXPECT_EQ(Scene().promptCursor, 0);
  // A second Return accepts "はい" and loads slot 2.
  EXPECT_TRUE(Tap(*game, VK_RETURN, kConfirm));

  // g_Scene holds the scene asked for at once; the switch itself follows on the next frame.
  EXPECT_EQ(g_Scene, SCENE_TOWN);
  EXPECT_EQ(Saved(), saved);
  EXPECT_EQ(Party().members[0].name, "セーブ");
  EXPECT_EQ(Party().formation, (std::vector<int>{2, 0, 1}));
  EXPECT_EQ(g_Session.progress.treasureProgress[ProgressIndex(2)].size(), 1u);
  // The floor-1 box of the other party is gone, so the load replaces the progress instead of
  // merging into it.
  EXPECT_TRUE(g_Session.progress.treasureProgress[ProgressIndex(1)].empty());
  EXPECT_FALSE(g_Session.showHelp);
  EXPECT_TRUE(Party().skillKeys[0]);  // a loaded party keeps skill key A
  // One frame lets the town take over, and the title's music stops with it.
  ASSERT_TRUE(game->RunFrames(1));
  EXPECT_FALSE(qm::audio::IsPlaying(Group::kMusic, music));  // the town has its own
}

TEST(ScenesLoad, EmptyAndBrokenSlotsAreRefusedAndThePartyStays) {
  // Slot 3's summary is whole, its full save is not.
  const struct {
    const char* what;
    void (*breakSave)(const std::string& path);
  } broken[] = {
      {"missing", [](const std::string& path) { fs::remove(path); }},
      {"truncated", [](const std::string& path) { fs::resize_file(path, fs::file_size(path) / 2); }},
      {"garbage", [](const std::string& path) { qmtest::WriteBytes(path, std::string(4096, '\x5a')); }},
      {"records cut short",
       [](const std::string& path) { qmtest::WriteCryptFile(path, {{"0", "A", "80"}, {"1"}, {"2"}}); }},
  };
  for (const auto& b : broken) {
    auto game = StartOnTitle();
    SaveParty(3);
    // Slot 3's full save is damaged after writing, while its summary stays whole, so the list
    // still shows it as saved and the prompt opens.
    b.breakSave("Data/Player/Save3.csv");
    PlayAnotherParty();
    // Taken after the other party is in place; a refused load must leave exactly this behind.
    const std::vector<RecordFields> before = Saved();
    EnterLoad(*game);

    // DATA1 holds nothing: the error sound, no prompt.
    EXPECT_TRUE(Tap(*game, VK_RETURN, kError)) << b.what;
    EXPECT_EQ(Scene().promptOpen, 0);
    // Three K taps move from DATA1 to DATA4, which is slot 3.
    for (int i = 0; i < 3; ++i) Tap(*game, 'K');
    // Space confirms as Return does.
    EXPECT_TRUE(Tap(*game, VK_SPACE, kConfirm)) << b.what;
    ASSERT_EQ(Scene().promptOpen, 1) << b.what;
    // Accepting "はい" on a broken save plays the error sound, closes the prompt and stays on the
    // list.
    EXPECT_TRUE(Tap(*game, VK_RETURN, kError)) << b.what;
    EXPECT_EQ(g_Scene, SCENE_LOAD) << b.what;
    EXPECT_EQ(Scene().promptOpen, 0);
    EXPECT_EQ(Saved(), before) << b.what;
    // Two more frames show that no scene switch was left pending.
    ASSERT_TRUE(game->RunFrames(2));
    EXPECT_EQ(g_ActiveScene, SCENE_LOAD);
  }
}

TEST(ScenesLoad, PromptClosesOnNoAndEscThenEscReturnsToTheTitle) {
  auto game = StartOnTitle();
  const int music = g_TitleScene.musicChannel;
  SaveParty(0);
  EnterLoad(*game);
  // Slot 0 is saved, so Return opens the prompt and K moves it to the second choice.
  Tap(*game, VK_RETURN);
  Tap(*game, 'K');
  EXPECT_EQ(Scene().promptCursor, 1);  // on "いいえ"
  EXPECT_TRUE(Tap(*game, VK_RETURN, kBack));
  EXPECT_EQ(Scene().promptOpen, 0);
  Tap(*game, VK_RETURN);
  // Two taps return the cursor to "はい": with two choices, each tap toggles, whatever its
  // direction.
  Tap(*game, 'I');
  Tap(*game, 'I');  // either direction toggles
  EXPECT_EQ(Scene().promptCursor, 0);
  // Esc closes only the prompt; a second Esc or F is needed to leave the list.
  EXPECT_TRUE(Tap(*game, VK_ESCAPE, kBack));
  EXPECT_EQ(Scene().promptOpen, 0);
  EXPECT_EQ(g_Scene, SCENE_LOAD);
  EXPECT_TRUE(Tap(*game, 'F', kBack));
  EXPECT_EQ(g_Scene, SCENE_TITLE);
  ASSERT_TRUE(game->RunFrames(2));
  EXPECT_EQ(g_ActiveScene, SCENE_TITLE);
  // The same channel still playing, and only one music channel, shows the title's music was
  // neither restarted nor doubled.
  EXPECT_EQ(g_TitleScene.musicChannel, music);
  EXPECT_TRUE(qm::audio::IsPlaying(Group::kMusic, music));
  EXPECT_EQ(qm::audio::PlayingCount(Group::kMusic), 1);
}

TEST(ScenesLoad, ListAndPromptLayoutAtTwoWindowSizes) {
  const struct {
    int screen, width;
    // Empty texts filled in per run with the formatted date, time and level of DATA2.
    qmtest::DrawnAt date, time, level;  // slot DATA2's
    std::vector<qmtest::DrawnAt> list, prompt;
  } sizes[] = {
      {0, 640, {"", 212, 188}, {"", 372, 188}, {"", 520, 188},
       {{"Title.png", 320 - 486.4f, 240 - 243.2f},
        {"MenuBack.png", 245, 38},
        {"title_frame.png", 245, 38},
        {"MenuBack.png", 40, 104},
        {"SaveFrame.png", 40, 104},
        {"Arrow.png", 52, 161.6f},
        {"ロード", 284, 50},
        {"DATA No.", 92, 120},
        {"日付", 248, 120},
        {"時刻", 396, 120},
        {"レベル", 496, 120},
        {"DATA1", 92, 160},
        {"DATA2", 92, 188},
        {"DATA5", 92, 272}},
       {{"MenuBack.png", 200, 312},
        {"Menu3.png", 200, 312},
        {"Arrow.png", 240, 369.6f},
        {"ゲーム開始？", 243, 320},
        {"はい", 294, 368},
        {"いいえ", 281, 392}}},
      {2, 1024, {"", 339, 300}, {"", 595, 300}, {"", 832, 300},
       {{"MenuBack.png", 392, 42.8f},
        {"MenuBack.png", 64, 166.4f},
        {"SaveFrame.png", 64, 166.4f},
        {"Arrow.png", 83.2f, 258.56f},
        {"ロード", 454, 62},
        {"DATA No.", 147, 192},
        {"日付", 396, 192},
        {"時刻", 633, 192},
        {"レベル", 793, 192},
        {"DATA1", 147, 256},
        {"DATA2", 147, 300}},
       {{"MenuBack.png", 320, 499.2f},
        {"Menu3.png", 320, 499.2f},
        {"Arrow.png", 384, 591.36f},
        {"ゲーム開始？", 389, 512},
        {"はい", 471, 588},
        {"いいえ", 450, 627}}},
  };
  for (const auto& size : sizes) {
    auto game = StartOnTitle(size.screen);
    SaveParty(1);
    EnterLoad(*game);
    const std::string label = std::to_string(size.width);
    // The seven summary values: year, month, day, hour, minute, second and highest level.
    const SaveSlotInfo& v = Scene().slots[1];
    ASSERT_EQ(v.size(), 7u);
    char date[32], time[32], level[8];
    std::snprintf(date, sizeof date, "%4d/%02d/%02d", v[0], v[1], v[2]);
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", v[3], v[4], v[5]);
    // "%2d" pads to two places, so level 7 is drawn as " 7".
    std::snprintf(level, sizeof level, "%2d", v[6]);
    EXPECT_EQ(std::string(level), " 7");
    std::vector<qmtest::DrawnAt> list = size.list;
    list.push_back({date, size.date.x, size.date.y});
    list.push_back({time, size.time.x, size.time.y});
    list.push_back({level, size.level.x, size.level.y});
    // The frame the load screen was entered on, whose recorded draws are checked.
    const int frame = qm::clock::FrameCount();
    qmtest::ExpectDrawnAt(frame, list, label);
    // The cursor's slot in the highlight, a saved slot in white, an empty one in grey.
    const struct {
      const char* text;
      int r, g, b;
    } colours[] = {{"DATA1", 255, 64, 64}, {"DATA2", 255, 255, 255}, {"DATA3", 128, 128, 128}};
    for (const auto& c : colours) {
      const auto drawn = qmtest::TextDraws(frame, c.text);
      ASSERT_EQ(drawn.size(), 1u) << c.text;
      EXPECT_EQ(drawn[0].r, c.r) << label << " " << c.text;
      EXPECT_EQ(drawn[0].g, c.g) << label << " " << c.text;
      EXPECT_EQ(drawn[0].b, c.b) << label << " " << c.text;
      EXPECT_EQ(drawn[0].fontWeight, 600);
    }
    // The second MenuBack.png draw, the list's background, is half transparent.
    EXPECT_EQ(qmtest::SpriteDraws(frame, "MenuBack.png")[1].a, 128);

    // K moves to the saved DATA2 so Return opens the prompt.
    Tap(*game, 'K');
    Tap(*game, VK_RETURN);
    ASSERT_EQ(Scene().promptOpen, 1);
    qmtest::ExpectDrawnAt(qm::clock::FrameCount(), size.prompt, label);
    // A single arrow, the prompt's, so the list's arrow is not drawn while the prompt is open.
    EXPECT_TRUE(qmtest::SpriteDraws(qm::clock::FrameCount(), "Arrow.png").size() == 1u);
  }
}

TEST(ScenesLoad, ScreenshotsOfTheList) {
  const struct {
    int screen, width, height;
  } sizes[] = {{1, 800, 600}, {2, 1024, 768}};
  for (const auto& size : sizes) {
    auto game = StartOnTitle(size.screen, qm::VideoBackend::kGl);
    // Slots 0 and 3 saved leaves DATA2 empty between them, with DATA1 under the cursor.
    SaveParty(0);
    SaveParty(3);
    EnterLoad(*game);
    const std::string label = std::to_string(size.width);
    const std::string path = qmtest::ShootFrame(*game);
    qmtest::KeepShot(path, "load_" + label);
    qmtest::Shot shot(path);
    ASSERT_NE(shot.surface, nullptr);
    ASSERT_EQ(shot.surface->w, size.width);
    // Layout is scaled by height over 600: s is 1 at 800 x 600 and 1.28 at 1024 x 768.
    const float s = static_cast<float>(size.height) / 600;
    // line is 23 at s 1 and 29 at s 1.28 after truncation.
    const int cx = size.width / 2, cy = size.height / 2, line = static_cast<int>(23 * s);
    // Slot i's row starts 100s above centre plus 35s a row: at 800 x 600, rows 0, 1 and 3 begin at
    // 200, 235 and 305.
    auto row = [&](int i) { return static_cast<int>(cy - 100 * s + 35 * s * i); };
    auto x = [&](float at) { return static_cast<int>(cx + at * s); };
    // The highlight counts as strong red with little green and blue; grey as a middling red about
    // equal to its blue.
    auto red = [](SDL_Color c) { return c.r > 200 && c.g < 120 && c.b < 120; };
    auto grey = [](SDL_Color c) { return c.r > 100 && c.r < 150 && std::abs(c.r - c.b) < 12; };
    // DATA1 under the cursor in the highlight with its date, time and level; DATA4 in white;
    // the empty DATA2 in grey with nothing after it; the heading in white.
    EXPECT_GT(shot.Pixels(x(-285), row(0), x(-200), row(0) + line, red), 40);
    EXPECT_GT(shot.Pixels(x(-135), row(0), x(20), row(0) + line, red), 80);
    EXPECT_GT(shot.Pixels(x(65), row(0), x(190), row(0) + line, red), 60);
    EXPECT_GT(shot.Pixels(x(250), row(0), x(285), row(0) + line, red), 10);
    EXPECT_GT(shot.WhitePixels(x(-285), row(3), x(-200), row(3) + line), 40);
    EXPECT_GT(shot.WhitePixels(x(-135), row(3), x(20), row(3) + line), 80);
    EXPECT_GT(shot.Pixels(x(-285), row(1), x(-200), row(1) + line, grey), 40);
    // Fewer than 5 white pixels right of the empty DATA2's label: no date, time or level drawn
    // there.
    EXPECT_LT(shot.WhitePixels(x(-135), row(1), x(285), row(1) + line), 5);
    // The heading's top: 55 at s 1, 62 at s 1.28.
    const int top = static_cast<int>(25 * s) + 30;
    EXPECT_GT(shot.WhitePixels(x(-45), top, x(45), top + line), 60);

    // The prompt under the list: its question in white, "はい" in the highlight.
    Tap(*game, VK_RETURN);
    const std::string promptPath = qmtest::ShootFrame(*game);
    qmtest::KeepShot(promptPath, "load_prompt_" + label);
    qmtest::Shot prompt(promptPath);
    ASSERT_NE(prompt.surface, nullptr);
    // The question starts 100s below centre and "はい" 160s below: 400 and 460 at 800 x 600.
    const int question = static_cast<int>(cy + 100 * s), yes = static_cast<int>(cy + 160 * s);
    EXPECT_GT(prompt.WhitePixels(x(-96), question, x(96), question + line), 100);
    EXPECT_GT(prompt.Pixels(x(-40), yes, x(40), yes + line, red), 40);
  }
}

}  // namespace
