// The whole game started on the shipped files with one of them damaged: missing, empty, cut
// short, random bytes, or encrypted with another key (a media file: the bytes of a file of
// another kind). Each time it reaches the title, plays on along a road that reads the file,
// and ends with F12; where a file's loader falls back to defaults or an empty table, that is
// what the game holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "battle/battle.h"
#include "battle/battle_test_scene.h"
#include "core/game_config.h"
#include "core/scene_id.h"
#include "data/item_db.h"
#include "data/monster_table.h"
#include "data/se_effect_table.h"
#include "data/skill_table.h"
#include "dungeon/dungeon.h"
#include "dungeon/dungeon_scene.h"
#include "game/global_objects.h"
#include "platform/easy3d/frame_record.h"
#include "platform/harness/harness.h"
#include "platform/runtime/clock.h"
#include "scenes/new_game_scene.h"
#include "scenes/title_scene.h"
#include "scenes/town_scene.h"
#include "tests/battle_host.h"
#include "tests/spine_harness.h"

namespace {

namespace fs = std::filesystem;
using qmtest::GameRun;
using qmtest::Tap;

enum class Damage { kMissing, kEmpty, kTruncated, kRandom, kOtherKey };
const Damage kDamages[] = {Damage::kMissing, Damage::kEmpty, Damage::kTruncated, Damage::kRandom, Damage::kOtherKey};
const char* Name(Damage d) {
  static const char* const kNames[] = {"missing", "empty", "cut short", "random bytes", "another key"};
  return kNames[static_cast<int>(d)];
}

// The Config.txt the settings program writes for 30 frames a second at 1024 x 768 (none is
// shipped: without one the game takes its defaults).
const std::vector<std::string> kConfig = qmtest::ConfigFields(0, 2);

bool Encrypted(const std::string& path) { return path == "Config.txt" || path.starts_with("Data/"); }

// The damaged bytes of a file; nullopt: no file.
std::optional<std::string> Damaged(const std::string& path, const std::string& bytes, Damage damage) {
  switch (damage) {
    case Damage::kMissing: return std::nullopt;
    case Damage::kEmpty: return std::string();
    case Damage::kTruncated: return bytes.substr(0, bytes.size() / 2 + 3);  // not at a block's end
    case Damage::kRandom: {
      std::seed_seq seed(path.begin(), path.end());
      std::mt19937 random(seed);
      std::string out(std::max<size_t>(bytes.size(), 64), '\0');
      for (char& c : out) c = static_cast<char>(random());
      return out;
    }
    case Damage::kOtherKey:
      if (Encrypted(path)) return qmtest::WithOtherKey(bytes);
      // A picture gets a sound's bytes, anything else a picture's.
      return qmtest::ReadBytes(std::string(QM_FIXTURE_DIR) +
                               (path.ends_with(".png") || path.ends_with(".bmp") || path.ends_with(".jpg")
                                    ? "/spine/Material/SE/Title/Select.wav"
                                    : "/spine/Material/Graphic/Title/Title.png"));
  }
  return std::nullopt;
}

// The run's folder links the shipped folders: each folder on the way to `path` that is a
// link becomes a folder of its own holding links to what the shipped one holds, so that the
// file can be replaced without touching the shipped tree.
void MakeOwnPath(const fs::path& path) {
  fs::path at;
  for (const fs::path& part : path.parent_path()) {
    at /= part;
    if (!fs::is_symlink(at)) continue;
    const fs::path shipped = fs::read_symlink(at);
    fs::remove(at);
    fs::create_directory(at);
    for (const fs::directory_entry& entry : fs::directory_iterator(shipped)) {
      if (entry.is_directory()) fs::create_directory_symlink(entry.path(), at / entry.path().filename());
      else fs::create_symlink(entry.path(), at / entry.path().filename());
    }
  }
}

void Replace(const std::string& path, Damage damage) {
  MakeOwnPath(path);
  const std::string bytes = qmtest::ReadBytes(path);
  ASSERT_FALSE(bytes.empty()) << path;
  fs::remove(path);
  if (const auto damaged = Damaged(path, bytes, damage)) qmtest::WriteBytes(path, *damaged);
}

// Frames with a key now and then, until the scene is active; false if it did not come.
bool RunPressing(GameRun& game, int key, int scene, int frames) {
  for (int i = 0; i < frames; ++i) {
    if (g_ActiveScene == scene && g_Scene == scene) return true;
    if (i % 8 == 7) qm::harness::TapKey(key);
    if (!game.RunFrames(1)) return false;
  }
  return g_ActiveScene == scene;
}

// The floor or level a file's name ends with (1 when none).
int Digit(const std::string& path) {
  const size_t at = path.find_last_of("0123456789");
  return at == std::string::npos ? 1 : path[at] - '0';
}

// The title with its menu, whose cursor moves.
void PlayTitle(GameRun& game) {
  ASSERT_EQ(g_ActiveScene, SCENE_TITLE);
  ASSERT_TRUE(game.RunFrames(40));  // past the fade
  EXPECT_FALSE(qmtest::TextDraws(qm::clock::FrameCount(), "New Game").empty());
  Tap(game, VK_DOWN);
  EXPECT_EQ(g_TitleScene.cursor, 1);
  Tap(game, VK_UP);
}

// New Game with the new party, its page and Start: the town.
void EnterTown(GameRun& game) {
  Tap(game, VK_RETURN);
  ASSERT_TRUE(qmtest::RunUntilScene(game, SCENE_NEWGAME));
  for (int i = 0; i < 5 && g_NewGameScene.pageCursor != CNewGameScene::kStartButton; ++i) Tap(game, VK_RIGHT);
  Tap(game, VK_RETURN);
  ASSERT_TRUE(qmtest::RunUntilScene(game, SCENE_TOWN));
}

// The town's first five submenus opened and left by a few keys each.
void PlayTown(GameRun& game, const std::string& = "") {
  EnterTown(game);
  for (int menu = TOWN_FORMATION; menu <= TOWN_INN; ++menu) {
    g_TownScene.mainCursor = menu;
    for (int key : {VK_RETURN, VK_DOWN, VK_RETURN, VK_RIGHT, VK_RETURN, VK_DOWN, VK_RETURN, VK_ESCAPE, VK_ESCAPE,
                    VK_ESCAPE})
      Tap(game, key);
    for (int i = 0; i < 10 && g_TownScene.submenuOpen != 0 && g_Scene == SCENE_TOWN; ++i) Tap(game, VK_ESCAPE);
    ASSERT_EQ(g_ActiveScene, SCENE_TOWN) << "menu " << menu;
  }
}

// Keys tapped in turn while the scene lasts, for a number of taps at most.
void TapWhileIn(GameRun& game, int scene, const std::vector<int>& keys, int taps) {
  for (int i = 0; i < taps && g_ActiveScene == scene && g_Scene == scene; ++i) Tap(game, keys[i % keys.size()]);
}

// The town's way into the dungeon at a floor, and a walk there.
void PlayFloor(GameRun& game, const std::string& path) {
  const int floor = Digit(path);
  EnterTown(game);
  g_Session.party.deepestFloor = 4;
  g_Session.party.formation = {0, 1, 2};
  g_TownScene.mainCursor = TOWN_DUNGEON;
  Tap(game, VK_RETURN);
  for (int i = 4; i > floor; --i) Tap(game, VK_DOWN);
  Tap(game, VK_RETURN);
  ASSERT_TRUE(qmtest::RunUntilScene(game, SCENE_DUNGEON));
  EXPECT_EQ(g_Dungeon.requestedFloor, floor);
  TapWhileIn(game, SCENE_DUNGEON, {VK_UP, VK_RIGHT, VK_UP, VK_LEFT}, 16);
}

// The tutorial from the title's menu, its pages turned; a script that ends, or none, leads
// back to the title.
void PlayTutorial(GameRun& game, const std::string&) {
  g_TitleScene.cursor = 2;
  Tap(game, VK_RETURN);
  ASSERT_EQ(g_Scene, SCENE_TUTORIAL);
  ASSERT_TRUE(game.RunFrames(2));
  TapWhileIn(game, SCENE_TUTORIAL, {VK_RETURN, VK_UP, VK_SPACE}, 60);
  ASSERT_TRUE(game.RunFrames(2));
  EXPECT_TRUE(g_ActiveScene == SCENE_TUTORIAL || g_ActiveScene == SCENE_TITLE) << g_ActiveScene;
}

// The battle test at a level (a monster file's floor, else 1): a fight typed for a few turns
// where the level has monsters.
void PlayBattle(GameRun& game, const std::string& path) {
  const int level = path.starts_with("Data/Battle/Monster") ? Digit(path) : 1;
  g_Scene = SCENE_BATTLETEST;
  g_Battle.runningEffects.clear();  // pictures an earlier run left running name tables that are gone
  ASSERT_TRUE(qmtest::RunUntilScene(game, SCENE_BATTLETEST));
  for (int i = 1; i < level; ++i) Tap(game, VK_RIGHT);
  EXPECT_EQ(g_BattleTestScene.level, level);
  Tap(game, VK_DOWN);
  Tap(game, VK_DOWN);
  Tap(game, VK_RETURN);
  ASSERT_TRUE(game.RunFrames(2));
  if (g_MonsterTable.randomMonsters.empty()) {
    EXPECT_EQ(g_Battle.state, BATTLE_NONE);  // nothing to fight
    return;
  }
  bool typed = false;
  for (int frame = 0; frame < 600 && g_Battle.state != BATTLE_RESULT && g_Battle.state != BATTLE_GAME_OVER; ++frame) {
    typed |= g_Battle.state == BATTLE_TYPING;
    if (g_Battle.state == BATTLE_TYPING && qmtest::NextKeyToType() >= 0 && frame % 3 == 0) {
      Tap(game, frame % 27 == 0 ? 'Q' : qmtest::NextKeyToType());  // now and then a wrong key
    } else if (g_Battle.state == BATTLE_COMMAND || g_Battle.state == BATTLE_APPEAR) {
      Tap(game, frame % 5 == 0 ? VK_DOWN : VK_RETURN);  // attack, and analyse now and then
    } else {
      ASSERT_TRUE(game.RunFrames(1));
    }
  }
  EXPECT_EQ(g_ActiveScene, SCENE_BATTLETEST);
  // Without words there is nothing to type: the attack is refused.
  EXPECT_TRUE(!typed || !g_Battle.typing.words.empty());
}

// The ending, asked for as the last battle asks, played through to the title.
void PlayEnding(GameRun& game, const std::string&) {
  g_Scene = SCENE_ENDING;
  ASSERT_TRUE(qmtest::RunUntilScene(game, SCENE_ENDING));
  EXPECT_TRUE(RunPressing(game, VK_RETURN, SCENE_TITLE, 20000));
}

// What the tables hold after a start on a damaged file: nothing where the file gives no line.
void ExpectTables(const std::string& path, Damage damage) {
  if (damage != Damage::kMissing && damage != Damage::kEmpty) return;
  const struct {
    const char* file;
    size_t size;
  } tables[] = {
      {"Data/Battle/SE.csv", g_SeTable.size()},
      {"Data/Battle/Effect.csv", g_EffectTable.size()},
      {"Data/Battle/Skill.csv", g_SkillTable.records.size()},
      {"Data/Battle/Weapon.csv", g_ItemDb.weapons.size()},
      {"Data/Battle/Glove.csv", g_ItemDb.gloves.size()},
      {"Data/Battle/Staff.csv", g_ItemDb.staves.size()},
      {"Data/Battle/Armor.csv", g_ItemDb.armors.size()},
      {"Data/Battle/Accessories.csv", g_ItemDb.accessories.size()},
      {"Data/Battle/Item.csv", g_ItemDb.items.size()},
  };
  for (const auto& table : tables) {
    if (path == table.file) {
      EXPECT_EQ(table.size, 0u);
    }
  }
}

// What Config.txt gives: the defaults without a record, the fields a record holds otherwise,
// and always one of the four screens and a view distance the dungeon can draw.
void ExpectConfig(Damage damage) {
  const GameConfig& c = g_Config;
  if (damage == Damage::kMissing || damage == Damage::kEmpty) {
    EXPECT_EQ(c.frameStep, 2);
    EXPECT_EQ(c.width, 800);
    EXPECT_EQ(c.height, 600);
    EXPECT_EQ(c.viewDistance, 11);
  } else if (damage == Damage::kTruncated) {  // fields 0 to 7 stand in its first blocks
    EXPECT_EQ(c.width, 1024);
  }
  EXPECT_TRUE(c.frameStep == 1 || c.frameStep == 2);
  EXPECT_TRUE((c.width == 640 && c.height == 480) || (c.width == 800 && c.height == 600) ||
              (c.width == 1024 && c.height == 768) || c.fullScreen == 1);
  EXPECT_GE(c.romajiChoice.size(), 25u);
}

// Nothing further: the title reads the file.
void TitleOnly(GameRun&, const std::string&) {}

// The road that reads each file (the first whose start matches), after the title.
struct Road {
  const char* start;
  void (*play)(GameRun&, const std::string& path);
};
const Road kRoads[] = {
    {"Config.txt", PlayBattle},
    {"Data/Battle/Monster0", PlayTutorial},
    {"Data/Battle/Monster", PlayBattle},
    {"Data/Battle/Weapon", PlayTown},
    {"Data/Battle/Glove", PlayTown},
    {"Data/Battle/Staff", PlayTown},
    {"Data/Battle/Armor", PlayTown},
    {"Data/Battle/Accessories", PlayTown},
    {"Data/Battle/Item", PlayTown},
    {"Data/Battle/", PlayBattle},
    {"Data/WordList/", PlayBattle},
    {"Data/Player/NewPlayer", PlayTown},
    {"Data/Player/TutorialPlayer", PlayBattle},
    {"Data/Map/map0", PlayTutorial},
    {"Data/MapObject/map_object0", PlayTutorial},
    {"Data/Map/", PlayFloor},
    {"Data/MapObject/", PlayFloor},
    {"Data/Tutorial/", PlayTutorial},
    {"Data/Ending/", PlayEnding},
    {"Material/Graphic/Title/", TitleOnly},
    {"Material/SE/Title/", TitleOnly},
    {"Material/BGM/Title", TitleOnly},
    {"Material/Graphic/Town/", PlayTown},
    {"Material/Graphic/Dungeon/", PlayFloor},
    {"Material/", PlayBattle},
};

// Every shipped data file, Config.txt, and some media: pictures of each kind, a sound, the
// title music and the dungeon's wall.
std::vector<std::string> DamagedFiles() {
  std::vector<std::string> files = {"Config.txt",
                                    "Material/Graphic/Title/Title.png",
                                    "Material/Graphic/Title/Quillmarch.bmp",
                                    "Material/Graphic/Town/Town.jpg",
                                    "Material/Graphic/Alphabet/Alphabet.png",
                                    "Material/SE/Title/Select.wav",
                                    "Material/BGM/Title.mp3",
                                    "Material/Graphic/Dungeon/wall.sig"};
  const fs::path bin(QM_BIN_DIR);
  std::error_code ec;
  for (const auto& entry : fs::recursive_directory_iterator(bin / "Data", ec))
    if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), bin).string());
  std::sort(files.begin() + 8, files.end());
  return files;
}

// The reason the game gives on stderr for a damaged file; none for a Config.txt that is
// missing (the game's defaults are no refusal). A media file is missing or unreadable, but
// these runs open no sound device, so a sound's or music's bytes are never judged, and a
// JPEG cut short still decodes (the rows it lacks filled in).
std::optional<std::string> Reason(const std::string& path, Damage damage) {
  if (path == "Config.txt" && damage == Damage::kMissing) return std::nullopt;
  if (!Encrypted(path)) {
    if (damage == Damage::kMissing) return "missing";
    if (path.ends_with(".wav") || path.ends_with(".mp3") || (path.ends_with(".jpg") && damage == Damage::kTruncated))
      return std::nullopt;
    return "unreadable";
  }
  switch (damage) {
    case Damage::kMissing: return "missing";
    case Damage::kEmpty:
    case Damage::kTruncated: return "unreadable";
    case Damage::kRandom:
    case Damage::kOtherKey: return "wrong key";
  }
  return std::nullopt;
}

// The game's lines naming refused files, the game's path of each turned into this one's.
std::vector<std::string> RefusalLines(const std::string& err) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end = err.find('\n'); end != std::string::npos; start = end + 1, end = err.find('\n', start)) {
    std::string line = err.substr(start, end - start);
    if (!line.starts_with("QuillmarchV2: ")) continue;
    std::replace(line.begin(), line.end(), '\\', '/');
    lines.push_back(line);
  }
  return lines;
}

// Holds what the game writes on stderr while it lives.
class StderrCapture {
 public:
  StderrCapture() { testing::internal::CaptureStderr(); }
  ~StderrCapture() { Take(); }
  std::string Take() {
    if (taken_) return {};
    taken_ = true;
    return testing::internal::GetCapturedStderr();
  }

 private:
  bool taken_ = false;
};

// A file a damaged table names that is not there: its lines are read on, so a sound's name
// cut short or of random bytes is asked for, and is missing. No shipped file is one.
bool NamedByDamagedTable(const std::string& line, const std::string& path) {
  const std::string prefix = "QuillmarchV2: ", suffix = ": missing";
  if (!Encrypted(path) || !line.ends_with(suffix)) return false;
  const std::string named = line.substr(prefix.size(), line.size() - prefix.size() - suffix.size());
  std::error_code ec;
  return !named.starts_with("Data/") && !fs::exists(fs::path(QM_BIN_DIR) / named, ec);
}

// The damaged file is named once with its reason, and no other is named but a save or a
// party file (whose lines their own loaders write) or a missing file the damaged one names:
// no shipped picture, model or sound.
void ExpectRefusalLines(const std::string& err, const std::string& path, Damage damage) {
  const auto same = [](const std::string& a, const std::string& b) {
    const auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [&](char x, char y) { return lower(x) == lower(y); });
  };
  const std::optional<std::string> reason = Reason(path, damage);
  int named = 0;
  for (const std::string& line : RefusalLines(err)) {
    if (same(line, "QuillmarchV2: " + path + ": " + reason.value_or("-"))) ++named;
    else if (!line.starts_with("QuillmarchV2: Data/Player/") && !NamedByDamagedTable(line, path))
      ADD_FAILURE() << "also named: " << line;
  }
  if (!path.starts_with("Data/Player/")) {
    EXPECT_EQ(named, reason ? 1 : 0) << err;
  }
}

class DamagedFile : public ::testing::TestWithParam<std::string> {};

TEST_P(DamagedFile, TheGameReachesTheTitleAndPlaysOn) {
  const std::string& path = GetParam();
  const Road* road = nullptr;
  for (const Road& r : kRoads)
    if (!road && path.starts_with(r.start)) road = &r;
  ASSERT_NE(road, nullptr) << "no road reads " << path;
  for (Damage damage : kDamages) {
    SCOPED_TRACE(path + " " + Name(damage));
    qmtest::GameOptions options;
    options.shippedFiles = true;
    options.keepRecords = false;
    options.config = kConfig;
    options.prepare = [&] { Replace(path, damage); };
    StderrCapture err;
    GameRun game(options);
    ASSERT_TRUE(qmtest::RunUntilScene(game, SCENE_TITLE));
    if (path == "Config.txt") ExpectConfig(damage);
    ExpectTables(path, damage);
    PlayTitle(game);
    road->play(game, path);
    EXPECT_FALSE(game.ended());
    ExpectRefusalLines(err.Take(), path, damage);
  }
}

std::string TestName(const ::testing::TestParamInfo<std::string>& info) {
  std::string name = info.param;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Shipped, DamagedFile, ::testing::ValuesIn(DamagedFiles()), TestName);

}  // namespace
