// Saves: a round trip of the party, the formation and the progress of every floor (the same
// bytes on a second save), the corrections a load makes, the saves it refuses, the writer's
// reported failures, and the slot summaries.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "game/load_tables.h"
#include "data/game_session.h"
#include "data/crypt_text_file.h"
#include "core/file_refusal.h"
#include "data/item_db.h"
#include "data/party_bounds.h"
#include "data/save_files.h"
#include "data/save_game.h"
#include "dungeon/dungeon.h"
#include "dungeon/dungeon_scene.h"
#include "scenes/new_game_scene.h"
#include "tests/test_util.h"

namespace {

namespace fs = std::filesystem;

// Each test gets a scratch working folder holding Data/Player, and a mid-game party built from the
// new-game data; the game tables are loaded once for the whole suite.
class SaveFiles : public ::testing::Test {
 protected:
  // The tables are read relative to the current folder, so it moves to QM_BIN_DIR and back before
  // any test's scratch folder exists.
  static void SetUpTestSuite() {
    const auto previous = fs::current_path();
    fs::current_path(QM_BIN_DIR);
    LoadGameTables(0);
    fs::current_path(previous);
  }

  // dir_ is constructed before SetUp runs, so Data/Player is created inside the scratch folder.
  void SetUp() override {
    fs::create_directories("Data/Player");
    // Set so the round trip can show the flag comes back.
    session_->showHelp = true;
    MakeParty(session_->party, session_->progress, *dungeon_);
  }

  // A party in the middle of the game, with progress on every floor and on the tutorial's.
  static void MakeParty(PlayerData& p, FloorProgress& progress, CDungeon& d) {
    // The new player's files sit under QM_BIN_DIR; the folder is restored at once so the saves go
    // to the scratch folder.
    const auto previous = fs::current_path();
    fs::current_path(QM_BIN_DIR);
    CNewGameScene newGame;
    newGame.party = &p;
    newGame.progress = &progress;
    newGame.itemDb = &g_ItemDb;
    newGame.dungeon = &d;
    newGame.LoadNewPlayer();
    fs::current_path(previous);
    p.members[0].exp = 345;
    p.members[0].level = 4;
    // A line break inside a field checks that multi-line text survives the file.
    p.members[1].description = "一行目\n二行目";
    // Member 2 wears accessory 1, which is what the load's worn marks are worked out from.
    p.members[2].accessory = g_ItemDb.FindAccessory(1, nullptr);
    // Member 1 is left out of the formation, so after a load memberFlags[1] is 0 and
    // memberFlags[2] is 1.
    p.formation = {2, 0};
    p.gold = 1234;
    p.deepestFloor = 3;
    // Three of item 5 are held, yet every loaded entry has count 1.
    p.items.push_back({g_ItemDb.FindItem(5), 3});
    // Two keys, so two come back.
    p.keys[5] = g_ItemDb.FindItem(5);
    p.keys[9] = g_ItemDb.FindItem(9);
    // The stored worn marks are the reverse of the truth; the load must mark id 1 worn and id 2
    // not, from what the members wear.
    p.accessories = {{g_ItemDb.FindAccessory(2, nullptr), 2, 0}, {g_ItemDb.FindAccessory(1, nullptr), 1, 1}};
    p.weapons.push_back({g_ItemDb.GetWeapon(3), 4});
    // Floor 0 is the tutorial; it gets progress too so the round trip can show it is neither saved
    // nor kept.
    for (int floor = 0; floor <= kDungeonFloors; ++floor) {
      FloorProgress& m = progress;
      const int i = ProgressIndex(floor);
      m.warpProgress[i][CellKey(floor, 1)] = {floor, 1, true, false};
      m.spotProgress[i][CellKey(2, floor)] = {2, floor, true, floor % 2 == 0};
      m.spotProgress[i][CellKey(3, floor)] = {3, floor, true, false};
      // The stairs value differs only on floor 2, and door done is false only on floor 3, so a
      // value swapped between floors shows up.
      m.stairsProgress[i][CellKey(4, 4)] = {4, 4, true, false, floor == 2 ? 1 : 0};
      m.treasureProgress[i][CellKey(3, 7)] = {3, 7, true, true, 30 + floor};
      m.doorProgress[i][CellKey(9, 8)] = {9, 8, true, floor != 3, 12};
    }
  }

  // Declared first, so the working folder moves before the session and dungeon are built and is
  // restored after they go.
  qmtest::ScopedWorkDir dir_;
  std::unique_ptr<GameSession> session_ = std::make_unique<GameSession>();
  std::unique_ptr<CDungeon> dungeon_ = std::make_unique<CDungeon>();
};

// Compares x, y, seen and done, and also extra when the entry type has that member, tested by the
// requires-expression.
template <class Map>
void ExpectSameProgress(const Map& a, const Map& b) {
  ASSERT_EQ(a.size(), b.size());
  for (const auto& [key, entry] : a) {
    // Stops before b.at, which would throw on a missing key.
    ASSERT_TRUE(b.count(key)) << key;
    const auto& other = b.at(key);
    EXPECT_EQ(entry.x, other.x);
    EXPECT_EQ(entry.y, other.y);
    EXPECT_EQ(entry.seen, other.seen);
    EXPECT_EQ(entry.done, other.done);
    if constexpr (requires { entry.extra; }) {
      EXPECT_EQ(entry.extra, other.extra);
    }
  }
}

// A load into `session`, counting the calls of what a load empties.
bool Load(int slot, GameSession& session, int* emptied = nullptr) {
  // The callback is run by the load when it empties the session; a null `emptied` means calls are
  // not counted.
  return LoadGame(session, slot, g_ItemDb, [emptied] {
    if (emptied) ++*emptied;
  });
}

TEST_F(SaveFiles, RoundTripKeepsThePartyAndTheProgressOfTheFourFloors) {
  ASSERT_TRUE(SaveGame(*session_, 2));
  auto into = std::make_unique<GameSession>();
  // Tutorial progress present before the load; the load must clear it, as checked at the end.
  into->progress.doorProgress[ProgressIndex(0)][CellKey(1, 1)] = {1, 1, true, true, 0};
  int emptied = 0;
  ASSERT_TRUE(Load(2, *into, &emptied));
  // A successful load empties the session exactly once.
  EXPECT_EQ(emptied, 1);
  const PlayerData& saved = session_->party;
  const PlayerData& loaded = into->party;
  const FloorProgress& progress = into->progress;
  EXPECT_TRUE(into->showHelp);
  for (int i = 0; i < 3; ++i) {
    const CharacterRecord &a = saved.members[i], &b = loaded.members[i];
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.exp, b.exp);
    EXPECT_EQ(a.level, b.level);
    EXPECT_EQ(a.maxHp, b.maxHp);
    EXPECT_EQ(a.weapon, b.weapon);
    EXPECT_EQ(a.glove, b.glove);
    EXPECT_EQ(a.staff, b.staff);
    EXPECT_EQ(a.armor, b.armor);
    EXPECT_EQ(a.accessory, b.accessory);
    EXPECT_FLOAT_EQ(a.expRatio, b.expRatio);
    EXPECT_EQ(a.description, b.description);
    EXPECT_EQ(a.autoHitsMax, b.autoHitsMax);
  }
  EXPECT_EQ(loaded.members[0].nextLevelExp, 221);  // 40 x (1 + 1.22 + 1.22^2 + 1.22^3), derived on load
  EXPECT_EQ(loaded.formation, saved.formation);
  // From the formation {2, 0}: member 2 is in, member 1 is not.
  EXPECT_EQ(loaded.memberFlags[2], 1);
  EXPECT_EQ(loaded.memberFlags[1], 0);
  EXPECT_EQ(loaded.gold, 1234);
  EXPECT_EQ(loaded.deepestFloor, 3);
  EXPECT_EQ(loaded.keys.size(), 2u);
  EXPECT_EQ(loaded.items.size(), saved.items.size());
  for (const InventoryEntry& e : loaded.items) EXPECT_EQ(e.count, 1);
  ASSERT_EQ(loaded.weapons.size(), 2u);
  // The weapon added to the party comes back last of the two.
  EXPECT_EQ(loaded.weapons[1].record, g_ItemDb.GetWeapon(3));
  // Worn marks are worked out from the members; the skill key A comes back.
  for (const AccessoryEntry& e : loaded.accessories) EXPECT_EQ(e.equipped, e.record->id == 1 ? 1 : 0);
  EXPECT_TRUE(loaded.skillKeys[0]);
  for (int floor = 1; floor <= kDungeonFloors; ++floor) {
    const int i = ProgressIndex(floor);
    ExpectSameProgress(session_->progress.warpProgress[i], progress.warpProgress[i]);
    ExpectSameProgress(session_->progress.spotProgress[i], progress.spotProgress[i]);
    ExpectSameProgress(session_->progress.stairsProgress[i], progress.stairsProgress[i]);
    ExpectSameProgress(session_->progress.treasureProgress[i], progress.treasureProgress[i]);
    ExpectSameProgress(session_->progress.doorProgress[i], progress.doorProgress[i]);
  }
  // The tutorial's progress is neither saved nor kept.
  EXPECT_TRUE(progress.doorProgress[ProgressIndex(0)].empty());
  EXPECT_TRUE(progress.warpProgress[ProgressIndex(0)].empty());

  // Saving the loaded session into another slot gives byte-for-byte the same file, so nothing is
  // lost or reordered in the round trip.
  ASSERT_TRUE(SaveGame(*into, 3));
  EXPECT_EQ(qmtest::ReadBytes("Data/Player/Save3.csv"), qmtest::ReadBytes("Data/Player/Save2.csv"));
}

// The records as the file holds them, one replaced.
void WriteSave(int slot, const std::vector<RecordFields>& records) {
  // Writes the records in place of the slot's save, bypassing SaveGame so that broken values reach
  // the loader.
  qmtest::WriteCryptFile("Data\\Player\\Save" + std::to_string(slot) + ".csv", records);
}

// Records 10, 11 and 32 hold the gold, the formation and the deepest floor.
TEST_F(SaveFiles, LoadKeepsTheFormationGoldAndFloorInRange) {
  ASSERT_TRUE(SaveGame(*session_, 1));
  std::vector<RecordFields> base;
  ASSERT_TRUE(ReadSaveRecords(1, base));
  // Drops the final empty record, the line end the file closes with.
  base.pop_back();
  struct Case {
    int record;
    RecordFields fields;
    std::vector<int> formation;
    int gold, deepest;
  };
  // Formation values that repeat or fall outside 0..2 are dropped: {2, 2, 5, -1, 1} loads as {2,
  // 1}. Gold is held to 0..99999 and an empty field gives 0. The deepest floor is held to 1..4 and
  // an empty field gives 1.
  const Case cases[] = {
      {11, {"0", "1", "2", "0"}, {0, 1, 2}, 1234, 3},
      {11, {"2", "2", "5", "-1", "1"}, {2, 1}, 1234, 3},
      {11, {""}, {}, 1234, 3},
      {10, {"-5"}, {2, 0}, 0, 3},
      {10, {"150000"}, {2, 0}, 99999, 3},
      {10, {""}, {2, 0}, 0, 3},
      {32, {"9"}, {2, 0}, 1234, 4},
      {32, {"-1"}, {2, 0}, 1234, 1},
      {32, {""}, {2, 0}, 1234, 1},
  };
  for (const Case& c : cases) {
    std::vector<RecordFields> records = base;
    records[c.record] = c.fields;
    WriteSave(1, records);
    auto into = std::make_unique<GameSession>();
    ASSERT_TRUE(Load(1, *into)) << c.record;
    const PlayerData& party = into->party;
    EXPECT_EQ(party.formation, c.formation) << c.record;
    EXPECT_EQ(party.gold, c.gold) << c.record;
    EXPECT_EQ(party.deepestFloor, c.deepest) << c.record;
  }
  // Progress groups in any order, an incomplete last group ignored; a skill-key item of
  // slot 2 sets that key, and key A is set whatever the items.
  std::vector<RecordFields> records = base;
  // Eleven values: two whole groups of five and one leftover "1" that is ignored, giving the two
  // boxes of floor 2 checked below.
  records[24 + 1] = {"1", "5", "1", "8", "9", "0", "0", "0", "2", "2", "1"};
  // The item record that puts a skill-key item in slot 2, so key index 2 is set.
  records[8] = {"13", "1"};
  WriteSave(1, records);
  auto into = std::make_unique<GameSession>();
  ASSERT_TRUE(Load(1, *into));
  const PlayerData& party = into->party;
  const auto& boxes = into->progress.treasureProgress[ProgressIndex(2)];
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes.at(CellKey(8, 9)).extra, 5);
  EXPECT_TRUE(boxes.at(CellKey(8, 9)).done);
  EXPECT_FALSE(boxes.at(CellKey(2, 2)).seen);
  // Key A, index 0, is set regardless; index 2 comes from the item.
  const bool keys[4] = {true, false, true, false};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(party.skillKeys[i], keys[i]) << i;
}

TEST_F(SaveFiles, ImpossibleMemberNumbersLoadWithinTheRulesAndSaveSo) {
  ASSERT_TRUE(SaveGame(*session_, 1));
  std::vector<RecordFields> base;
  ASSERT_TRUE(ReadSaveRecords(1, base));
  base.pop_back();
  // With exp steps of 40 growing 22% each level, the level cap falls between 60 and 100.
  CharacterRecord fencer;  // the new party's series: a step of 40 growing by 22%
  fencer.expBase = 40;
  fencer.expRatio = 1.22f;
  const int highest = HighestLevel(fencer);
  ASSERT_GT(highest, 60);
  ASSERT_LT(highest, 100);
  struct Case {
    int field;  // of the save's character line
    const char* value;
    int CharacterRecord::*member;
    int loaded;
  };
  // Each value outside its range loads clamped: level to 1..highest, hp to 0..80 here, maxHp to at
  // least 1, exp to 0..kMaxExp, the four stats to 0..kMaxStat, even when the number overflows an
  // int.
  const Case cases[] = {
      {6, "2147483647", &CharacterRecord::level, highest},
      {6, "-3", &CharacterRecord::level, 1},
      {6, "0", &CharacterRecord::level, 1},
      {3, "999999", &CharacterRecord::hp, 80},
      {3, "-1", &CharacterRecord::hp, 0},
      {2, "0", &CharacterRecord::maxHp, 1},
      {4, "-1", &CharacterRecord::exp, 0},
      {4, "2147483647", &CharacterRecord::exp, kMaxExp},
      {7, "2147483647", &CharacterRecord::attack, kMaxStat},
      {8, "-2147483648", &CharacterRecord::magic, 0},
      {9, "2147483647", &CharacterRecord::physicalDefence, kMaxStat},
      {10, "99999999999", &CharacterRecord::magicDefence, kMaxStat},
  };
  for (const Case& c : cases) {
    std::vector<RecordFields> records = base;
    records[0][c.field] = c.value;
    WriteSave(1, records);
    // The second pass shows the clamped value also survives a save and a reload unchanged.
    for (int pass = 0; pass < 2; ++pass) {  // loaded, then saved and loaded again
      auto into = std::make_unique<GameSession>();
      ASSERT_TRUE(Load(1, *into)) << c.value;
      const PlayerData& party = into->party;
      EXPECT_EQ(party.members[0].*c.member, c.loaded) << "field " << c.field << " = " << c.value << ", pass " << pass;
      EXPECT_LE(party.members[0].hp, party.members[0].maxHp);
      // The clamped party replaces the test's own, so the next save writes the clamped numbers.
      session_->party = party;
      ASSERT_TRUE(SaveGame(*session_, 1));
    }
    std::vector<RecordFields> saved;
    ASSERT_TRUE(ReadSaveRecords(1, saved));
    // The file then holds the clamped number as plain decimal.
    EXPECT_EQ(saved[0][c.field], std::to_string(c.loaded)) << c.value;
  }
  // A name of 2,000 bytes: cut to the sixteen the name entry allows.
  std::vector<RecordFields> named = base;
  // Field 1 of the second member's line is the name.
  named[1][1].clear();
  for (int i = 0; i < 1000; ++i) named[1][1] += "名";
  WriteSave(1, named);
  auto cut = std::make_unique<GameSession>();
  ASSERT_TRUE(Load(1, *cut));
  // Eight two-byte characters, sixteen bytes, with the rest cut off.
  EXPECT_EQ(cut->party.members[1].name, "名名名名名名名名");

  // Every member at the int limit: the night's price is the sum of levels the series reaches.
  std::vector<RecordFields> records = base;
  // Field 6 is the level, here the int maximum for all three members.
  for (int m = 0; m < 3; ++m) records[m][6] = "2147483647";
  WriteSave(1, records);
  auto into = std::make_unique<GameSession>();
  ASSERT_TRUE(Load(1, *into));
  for (const CharacterRecord& m : into->party.members) {
    EXPECT_EQ(m.level, HighestLevel(m));
    // The experience at the start of the capped level still fits the exp limit.
    EXPECT_LE(m.levelStartExp, kMaxExp);
  }
}

// Each way a save or summary can be refused has its own stderr line, printed only on the first of
// several reads.
TEST_F(SaveFiles, EachRefusedSaveFileIsNamedOnStderrOnce) {
  ASSERT_TRUE(SaveGame(*session_, 0));
  const std::string good = qmtest::ReadBytes("Data/Player/Save0.csv");
  // A well-formed summary of seven values, kept only as bytes to re-encipher under another key;
  // the file is then removed so slot 4 is empty.
  qmtest::WriteCryptFile("Data\\Player\\SaveInfo4.csv", {{"2024", "1", "2", "3", "4", "5", "6"}});
  const std::string summary = qmtest::ReadBytes("Data/Player/SaveInfo4.csv");
  fs::remove("Data/Player/SaveInfo4.csv");
  struct Case {
    const char* file;
    std::string bytes;  // nothing: the file is removed
    const char* line;
  };
  const Case cases[] = {
      {"Save0.csv", "", "QuillmarchV2: Data\\Player\\Save0.csv: missing\n"},
      {"Save0.csv", good.substr(0, good.size() / 2), "QuillmarchV2: Data\\Player\\Save0.csv: unreadable\n"},
      {"Save0.csv", qmtest::WithOtherKey(good), "QuillmarchV2: Data\\Player\\Save0.csv: wrong key\n"},
      {"SaveInfo0.csv", qmtest::WithOtherKey(summary),
       "QuillmarchV2: Data\\Player\\SaveInfo0.csv: wrong key\n"},
  };
  for (const Case& c : cases) {
    // A fresh, good save before each case, so only the one file of the case is broken.
    ASSERT_TRUE(SaveGame(*session_, 0));
    const std::string path = std::string("Data/Player/") + c.file;
    if (c.bytes.empty())
      fs::remove(path);
    else
      qmtest::WriteBytes(path, c.bytes);
    qm::ForgetRefusedFiles();
    testing::internal::CaptureStderr();
    // Two reads of both the slot list and the slot, yet the expected text names the file once.
    for (int read = 0; read < 2; ++read) {
      std::vector<SaveSlotInfo> infos;
      ReadSaveSlotInfos(&infos);
      auto into = std::make_unique<GameSession>();
      Load(0, *into);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line) << c.file;
  }
  // A summary of six values is unreadable; an empty slot is no refusal.
  ASSERT_TRUE(SaveGame(*session_, 0));
  // Slot 1's summary has six values; slots 2 to 4 have no summary files and print nothing.
  qmtest::WriteCryptFile("Data\\Player\\SaveInfo1.csv", {{"2024", "1", "2", "3", "4", "5"}});
  qm::ForgetRefusedFiles();
  testing::internal::CaptureStderr();
  std::vector<SaveSlotInfo> infos;
  ReadSaveSlotInfos(&infos);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "QuillmarchV2: Data\\Player\\SaveInfo1.csv: unreadable\n");
  qm::ForgetRefusedFiles();
}

// Ciphertext of `plain` under another key, as a save written by another build would be.
std::string ForeignCipher(const std::string& plain) {
  // A key unlike the build's, so the blocks decipher to garbage.
  const unsigned char key[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  return qmtest::CamelliaBlocks(plain, key, true);
}

TEST_F(SaveFiles, DamagedSavesAreRefusedAndChangeNothing) {
  ASSERT_TRUE(SaveGame(*session_, 0));
  const std::string good = qmtest::ReadBytes("Data/Player/Save0.csv");
  std::string plain;
  {
    // Rebuilds the plain text, fields joined by commas and records by newlines, to encipher it
    // again under the foreign key.
    CCryptTextFile file;
    file.Load("Data\\Player\\Save0.csv");
    std::vector<std::string>* fields = nullptr;
    bool first = true;
    while (file.ReadRecord(&fields) == 0) {
      if (!first) plain += '\n';
      first = false;
      for (size_t i = 0; i < fields->size(); ++i) plain += (i ? "," : "") + (*fields)[i];
    }
  }
  std::string flipped = good;
  // Changes one bit of a middle byte, so the length and block count stay right.
  flipped[good.size() / 2] ^= 0x40;
  const std::vector<std::pair<const char*, std::string>> damaged = {
      {"truncated to one block", good.substr(0, 16)},
      {"truncated by half", good.substr(0, good.size() / 2)},
      {"its last block lost", good.substr(0, good.size() - 16)},
      {"its last bytes lost", good.substr(0, good.size() - 5)},
      {"a byte changed", flipped},
      {"another key", ForeignCipher(plain)},
      {"empty", ""},
  };
  for (const auto& [what, bytes] : damaged) {
    qmtest::WriteBytes("Data/Player/Save0.csv", bytes);
    // The load goes into a copy of the session; a refused load must leave every part of it as it
    // was.
    auto into = std::make_unique<GameSession>(*session_);
    // Cleared so a load that wrote the flag before failing would show.
    into->showHelp = false;
    int emptied = 0;
    EXPECT_FALSE(Load(0, *into, &emptied)) << what;
    EXPECT_EQ(into->party.formation, session_->party.formation) << what;
    EXPECT_EQ(into->party.items.size(), session_->party.items.size()) << what;
    EXPECT_EQ(into->party.gold, 1234) << what;
    EXPECT_FALSE(into->showHelp) << what;
    // Floor 1 has one door from MakeParty; it must still be there.
    EXPECT_EQ(into->progress.doorProgress[ProgressIndex(1)].size(), 1u) << what;
    // A refused load never empties the session.
    EXPECT_EQ(emptied, 0) << what;
  }
  // A missing save is refused the same way.
  fs::remove("Data/Player/Save0.csv");
  auto into = std::make_unique<GameSession>(*session_);
  EXPECT_FALSE(Load(0, *into));
  EXPECT_EQ(into->party.gold, 1234);
}

TEST_F(SaveFiles, AFailedSaveKeepsTheOldFilesAndSaysSo) {
  ASSERT_TRUE(SaveGame(*session_, 4));
  const std::string save = qmtest::ReadBytes("Data/Player/Save4.csv");
  const std::string info = qmtest::ReadBytes("Data/Player/SaveInfo4.csv");
  session_->party.gold = 5;
  // Nothing can be written where the temporary file of either file would go.
  for (const char* blocked : {"Data/Player/Save4.csv.tmp", "Data/Player/SaveInfo4.csv.tmp"}) {
    // A folder with an entry in it stands where the temporary file would go, so that file cannot
    // be created.
    fs::create_directories(std::string(blocked) + "/x");
    EXPECT_FALSE(SaveGame(*session_, 4)) << blocked;
    EXPECT_EQ(qmtest::ReadBytes("Data/Player/Save4.csv"), save) << blocked;
    EXPECT_EQ(qmtest::ReadBytes("Data/Player/SaveInfo4.csv"), info) << blocked;
    fs::remove_all(blocked);
  }
  // After the block is removed, no temporary file is left over.
  EXPECT_FALSE(fs::exists("Data/Player/Save4.csv.tmp"));
  // With no Data folder, saves to any slot fail.
  fs::remove_all("Data");
  EXPECT_FALSE(SaveGame(*session_, 1));
  EXPECT_FALSE(SaveGame(*session_, 5));
}

// Year, month, day, hour, minute, second and level are each held to their range: 1..9999, 1..12,
// 1..31, 0..23, 0..59, 0..60 and 1..kMaxLevel. In the third case month 0 gives 1, day 32 gives 31
// and second 61 gives 60.
TEST_F(SaveFiles, SlotSummariesKeepTheirNumbersInTheRangesOfTheirColumns) {
  const std::string kIntMax = "2147483647", kIntMin = "-2147483648";
  const struct {
    RecordFields stored;
    SaveSlotInfo read;
  } cases[] = {
      {RecordFields(7, kIntMax), {9999, 12, 31, 23, 59, 60, kMaxLevel}},
      {RecordFields(7, kIntMin), {1, 1, 1, 0, 0, 0, 1}},
      {{"99999999999999999999", "0", "32", "24", "60", "61", "0"}, {9999, 1, 31, 23, 59, 60, 1}},
      {{"2024", "12", "31", "23", "59", "60", "79"}, {2024, 12, 31, 23, 59, 60, 79}},
      {{"1", "1", "1", "0", "0", "0", "1"}, {1, 1, 1, 0, 0, 0, 1}},
  };
  // One case per slot; slot i gets cases[i].
  for (int slot = 0; slot < kSaveSlots; ++slot)
    qmtest::WriteCryptFile("Data\\Player\\SaveInfo" + std::to_string(slot) + ".csv", {cases[slot].stored});
  std::vector<SaveSlotInfo> infos;
  ReadSaveSlotInfos(&infos);
  for (int slot = 0; slot < kSaveSlots; ++slot) EXPECT_EQ(infos.at(slot), cases[slot].read) << slot;
}

// Only a summary of exactly seven values in its first record is read.
TEST_F(SaveFiles, SlotSummariesHoldExactlySevenValues) {
  ASSERT_TRUE(SaveGame(*session_, 0));
  qmtest::WriteCryptFile("Data\\Player\\SaveInfo1.csv", {{"2024", "1", "2", "3", "4", "5", "6", "7"}});
  qmtest::WriteCryptFile("Data\\Player\\SaveInfo2.csv", {{"2024", "1", "2", "3", "4", "5"}});
  // A second record after seven values is ignored.
  qmtest::WriteCryptFile("Data\\Player\\SaveInfo3.csv", {{"2024", "1", "2", "3", "4", "5", "6"}, {"1"}});
  // The list starts with six junk entries; the read replaces them with one entry per slot.
  std::vector<SaveSlotInfo> infos = {{1}, {2}, {3}, {4}, {5}, {6}};
  ReadSaveSlotInfos(&infos);
  ASSERT_EQ(infos.size(), 5u);
  ASSERT_EQ(infos[0].size(), 7u);
  EXPECT_GE(infos[0][0], 2024);
  EXPECT_EQ(infos[0][6], 4);  // the highest level of the three
  EXPECT_TRUE(infos[1].empty());
  // Six values, like eight, read as an empty slot.
  EXPECT_TRUE(infos[2].empty());
  EXPECT_EQ(infos[3], (SaveSlotInfo{2024, 1, 2, 3, 4, 5, 6}));
  // Slot 4 has no summary file, so it reads empty.
  EXPECT_TRUE(infos[4].empty());
}

}  // namespace
