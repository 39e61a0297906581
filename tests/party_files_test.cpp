// The two party loaders: records by number (an empty line is one), fields that leave a
// member unchanged, the resets each loader makes, the tutorial's growth to its level, and
// the shipped party files.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <sstream>
#include <memory>

#include "game/load_tables.h"
#include "core/file_refusal.h"
#include "core/scene_id.h"
#include "data/item_db.h"
#include "data/party_bounds.h"
#include "dungeon/dungeon.h"
#include "scenes/new_game_scene.h"
#include "scenes/tutorial_party.h"
#include "tests/test_util.h"

namespace {

using Records = std::vector<std::vector<std::string>>;

// Five weapons, two gloves, staves and armours; accessories 2 (plain) and 5 (analyse);
// items 1 (a herb) and 11 (skill key A).
void FillItemDb(CItemDb& db) {
  // Starts from an empty database on each SetUp. Weapons, gloves, staves and armours get ids equal
  // to their positions, while accessory 5 sits at position 1, so a lookup by id can be told from
  // one by position. The tests compare pointers into these vectors, so they must not grow after a
  // load.
  db = CItemDb();
  for (int i = 0; i < 5; ++i) {
    WeaponRecord w;
    w.id = i;
    db.weapons.push_back(w);
  }
  for (int i = 0; i < 2; ++i) {
    GloveRecord g;
    g.id = i;
    db.gloves.push_back(g);
    StaffRecord s;
    s.id = i;
    db.staves.push_back(s);
    ArmorRecord a;
    a.id = i;
    db.armors.push_back(a);
  }
  AccessoryRecord plain, analyse;
  plain.id = 2;
  analyse.id = 5;
  analyse.kind = 3;
  analyse.analyse = 1;
  db.accessories = {plain, analyse};
  ItemRecord herb, keyA;
  herb.id = 1;
  keyA.id = 11;
  keyA.category = 3;
  db.items = {herb, keyA};
}

// The tests rely on this field layout: 2 and 3 are maximum and current HP, 4 the experience base,
// 5 the level, 6 to 9 attack, magic, physical and magic defence, 10, 13 and 14 the weapon, armour
// and accessory ids, 16 the experience ratio, 17 attack growth and 23 the auto-hits curve. The
// description's backslash-n pairs come back as line breaks.
std::vector<std::string> Character(const std::string& kind, const std::string& accessory = "-1") {
  return {kind, "名前", "100", "90", "50", "3", "12", "4", "5", "6", "0", "-1", "-1", "1", accessory,
          "1.1000", "1.0000", "1.2000", "1.0000", "1.0000", "1.0500", "8", "3", "2", "一行目\\n二行目\\n三"};
}

class PartyFiles : public ::testing::Test {
 protected:
  // Points the scene at the fixture's own party, progress, database and dungeon, so each test
  // inspects exactly what the loader wrote.
  void SetUp() override {
    FillItemDb(db_);
    scene_.party = &party_;
    scene_.progress = &progress_;
    scene_.itemDb = &db_;
    scene_.dungeon = dungeon_.get();
  }
  // Writes the records as the encrypted new-party file at the relative path the scene reads, then
  // loads it.
  void LoadNew(const Records& records) {
    qmtest::WriteCryptFile("Data\\Player\\NewPlayer.csv", records);
    scene_.LoadNewPlayer();
  }

  qmtest::ScopedWorkDir dir_;
  CItemDb db_;
  PlayerData party_;
  FloorProgress progress_;
  std::unique_ptr<CDungeon> dungeon_ = std::make_unique<CDungeon>();
  CNewGameScene scene_;
};

// Records 0 to 2 are the members, 3 the weapons as id and count pairs, 4 the gloves, 5 the staves
// (here the empty line), 6 the armours, 7 the accessories as triples whose third field is the
// equipped mark, 8 the items and 9 the gold. Id 9 and id 99 match nothing in the database.
TEST_F(PartyFiles, NewPartyReadsEachRecordByItsNumber) {
  LoadNew({Character("0"), Character("1", "5"), Character("2"), {"4", "1", "0", "1"}, {"1", "2", "7"}, {""},
           {"9", "1"}, {"2", "3", "1", "5", "1"}, {"1", "11", "99"}, {"250", "7"}, {"4", "1"}});
  const CharacterRecord& m = party_.members[1];
  EXPECT_EQ(m.kind, 1);
  EXPECT_EQ(m.name, "名前");
  EXPECT_EQ(m.maxHp, 100);
  EXPECT_EQ(m.hp, 90);
  EXPECT_EQ(m.expBase, 50);
  // The level of 3 is read, yet the thresholds stay at the first step's values: next is the base
  // of 50, the start is 0 and experience is 0.
  EXPECT_EQ(m.exp, 0);
  EXPECT_EQ(m.nextLevelExp, 50);
  EXPECT_EQ(m.levelStartExp, 0);
  EXPECT_EQ(m.level, 3);
  EXPECT_EQ(m.weapon, &db_.weapons[0]);
  EXPECT_EQ(m.glove, nullptr);
  EXPECT_EQ(m.armor, &db_.armors[1]);
  EXPECT_EQ(m.accessory, &db_.accessories[1]);
  EXPECT_FLOAT_EQ(m.attackGrowth, 1.2f);
  EXPECT_EQ(m.autoHitsCurve, 2);
  EXPECT_EQ(m.description, "一行目\n二行目\n三");
  // The analyse accessory worn by a member outside the formation still sets the flag.
  EXPECT_EQ(party_.accessoryFlag, 1);
  EXPECT_TRUE(party_.formation.empty());

  ASSERT_EQ(party_.weapons.size(), 2u);
  // Weapons keep the file's order, not id order: id 4 comes first, then id 0.
  EXPECT_EQ(party_.weapons[0].record, &db_.weapons[4]);
  EXPECT_EQ(party_.weapons[1].record, &db_.weapons[0]);
  ASSERT_EQ(party_.gloves.size(), 1u);  // an odd last field is ignored
  EXPECT_EQ(party_.gloves[0].count, 2);
  EXPECT_TRUE(party_.staves.empty());   // the empty line is record 5
  EXPECT_TRUE(party_.armors.empty());   // position 9 lies past the table
  ASSERT_EQ(party_.accessories.size(), 1u);  // the incomplete triple is dropped
  EXPECT_EQ(party_.accessories[0].record->id, 2);
  EXPECT_EQ(party_.accessories[0].equipped, 1);  // as the file marks it
  ASSERT_EQ(party_.items.size(), 2u);
  EXPECT_TRUE(party_.keys.empty());
  EXPECT_EQ(party_.gold, 250);
}

// State is planted both in fields the short records do not reach and in what the loader resets. A
// member field beyond the end of its record is kept, while gold, the deepest floor, the formation,
// keys, spot and door progress and the dungeon's warps are reset whatever the file holds.
TEST_F(PartyFiles, ShortLinesLeaveTheMembersAndTheRestAsTheResetsLeftThem) {
  party_.members[0].name = "前の名前";
  party_.members[0].attack = 77;
  party_.members[2].maxHp = 55;
  party_.gold = 900;
  party_.deepestFloor = 3;
  party_.formation = {0, 1};
  party_.skillKeys[2] = true;
  party_.keys[5] = &db_.items[0];
  progress_.spotProgress[ProgressIndex(3)][CellKey(1, 1)] = {1, 1, true, true};
  progress_.doorProgress[ProgressIndex(0)][CellKey(2, 2)] = {2, 2, true, true, 0};
  dungeon_->mapData.warps[CellKey(1, 1)] = {};
  // Record 1 gives the name x after an empty first field.
  LoadNew({{"0", "新しい名前", "120"}, {"", "x"}});
  EXPECT_EQ(party_.members[0].name, "新しい名前");
  EXPECT_EQ(party_.members[0].maxHp, 120);
  EXPECT_EQ(party_.members[0].attack, 77);
  EXPECT_EQ(party_.members[1].name, "x");
  EXPECT_EQ(party_.members[2].maxHp, 55);
  EXPECT_EQ(party_.gold, 0);
  // The new party's deepest floor starts at 1, not 0.
  EXPECT_EQ(party_.deepestFloor, 1);
  EXPECT_TRUE(party_.formation.empty());
  EXPECT_TRUE(party_.keys.empty());
  EXPECT_TRUE(party_.skillKeys[2]);  // the scene sets the skill keys
  EXPECT_TRUE(progress_.spotProgress[ProgressIndex(3)].empty());
  EXPECT_TRUE(progress_.doorProgress[ProgressIndex(0)].empty());
  EXPECT_TRUE(dungeon_->mapData.warps.empty());

  // A missing file: the resets still happen.
  party_.gold = 5;
  // Removing the whole Data tree leaves the loader with no file, and the members read earlier keep
  // their names.
  std::filesystem::remove_all("Data");
  scene_.LoadNewPlayer();
  EXPECT_EQ(party_.gold, 0);
  EXPECT_EQ(party_.members[0].name, "新しい名前");
  // Record 9 with an empty field gives no gold.
  LoadNew({{""}, {""}, {""}, {""}, {""}, {""}, {""}, {""}, {""}, {""}});
  EXPECT_EQ(party_.gold, 0);
}

TEST_F(PartyFiles, TutorialPartyGrowsToItsLevel) {
  // The tutorial setup is handed no database, so the fixture's database is swapped into g_ItemDb
  // here and swapped back at the end, leaving the global as it was.
  std::swap(g_ItemDb, db_);
  std::vector<std::string> fighter = Character("1");
  // The fighter gets experience base 37 and ratio 1.2, and the mage level 1. Record 7 gives
  // accessory 5 again, and record 9 gives gold 30.
  fighter[4] = "37";
  fighter[16] = "1.2000";
  std::vector<std::string> mage = Character("2");
  mage[5] = "1";
  qmtest::WriteCryptFile("Data\\Player\\TutorialPlayer.csv",
                         {Character("0", "5"), fighter, mage, {""}, {""}, {""}, {""}, {"5", "1", "1"}, {"1"}, {"30"}});
  party_.gold = 400;
  party_.deepestFloor = 2;
  g_Scene = SCENE_TUTORIAL;
  SetupTutorialParty(0, &party_, &progress_, dungeon_.get());
  const CharacterRecord& m = party_.members[0];
  EXPECT_EQ(m.maxHp, 121);  // 100 x 1.1^2
  EXPECT_EQ(m.hp, 121);
  EXPECT_EQ(m.exp, 100);  // expBase 50 with ratio 1.0: the start of level 3
  EXPECT_EQ(m.nextLevelExp, 150);
  EXPECT_EQ(m.attack, 17);  // 12 x 1.44 + 0.5 = 17.78
  EXPECT_EQ(m.magicDefence, 7);  // 6 x 1.1025 + 0.5 = 7.115
  EXPECT_EQ(m.physicalDefence, 5);
  EXPECT_EQ(party_.members[1].exp, 37 + 44);  // 37 and 37 x 1.2 rounded
  EXPECT_EQ(party_.members[2].maxHp, 100);  // level 1 keeps its values
  EXPECT_EQ(party_.formation, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(party_.memberFlags[2], 1);
  EXPECT_EQ(party_.gold, 30);
  // Gold comes from the file (400 becomes 30), but unlike the new-party loader the tutorial keeps
  // the deepest floor it was given.
  EXPECT_EQ(party_.deepestFloor, 2);
  EXPECT_EQ(party_.accessoryFlag, 1);
  // In the tutorial scene only the first skill key is set. In the battle test scene every key is
  // set, and the members grow again from the file's values, not from the already grown ones.
  const bool tutorialKeys[4] = {true, false, false, false};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(party_.skillKeys[i], tutorialKeys[i]);
  g_Scene = SCENE_BATTLETEST;
  SetupTutorialParty(0, &party_, &progress_, dungeon_.get());
  for (bool key : party_.skillKeys) EXPECT_TRUE(key);
  EXPECT_EQ(party_.members[0].maxHp, 121);  // grown again from the file's values
  // g_Scene is global, so it is set back to the logo scene before later tests run.
  g_Scene = SCENE_LOGO;
  std::swap(g_ItemDb, db_);
}

// Levels at the ends of int, one below any the game reaches and one above (found by fuzzing:
// the level before the lowest overflowed): the party grows to them, its numbers saturated.
TEST_F(PartyFiles, TutorialLevelsAtTheLimitsOfIntGrowWithoutOverflow) {
  std::swap(g_ItemDb, db_);
  Records records;
  // The fixture is split on commas line by line, without a table reader's comment skipping or CR
  // trimming, and is written encrypted as the tutorial file.
  std::istringstream lines(qmtest::ReadBytes(std::string(QM_FIXTURE_DIR) + "/party/tutorial_levels_at_int_limits.txt"));
  for (std::string line; std::getline(lines, line);) {
    records.emplace_back();
    std::istringstream fields(line);
    for (std::string field; std::getline(fields, field, ',');) records.back().push_back(field);
  }
  qmtest::WriteCryptFile("Data\\Player\\TutorialPlayer.csv", records);
  g_Scene = SCENE_TUTORIAL;
  SetupTutorialParty(0, &party_, &progress_, dungeon_.get());
  // Levels of -2^31 and 2^31-1 come in as 1 and the highest the series reaches; the growth
  // to that level stays within the bounds.
  EXPECT_EQ(party_.members[0].level, 1);
  EXPECT_EQ(party_.members[0].maxHp, 80);
  const CharacterRecord& high = party_.members[1];
  EXPECT_EQ(high.level, HighestLevel(high));
  EXPECT_GT(high.level, 60);
  EXPECT_GT(high.maxHp, 90);
  EXPECT_LE(high.maxHp, kMaxStat);
  EXPECT_EQ(high.hp, high.maxHp);
  EXPECT_EQ(high.exp, high.levelStartExp);
  EXPECT_LE(high.exp, kMaxExp);
  g_Scene = SCENE_LOGO;
  std::swap(g_ItemDb, db_);
}

// Records 2 to 8 stay empty. Record 0 has an HP above its maximum, a level and attack of INT_MAX,
// and negative magic and physical defence. Record 1 has negative HP and a level of -1. The loader
// brings HP down to 80, attack to kMaxStat, the negatives to 0, a maximum of -5 up to 1 and the
// level to 1.
TEST_F(PartyFiles, ImpossibleNumbersOfTheNewPartyAreKeptInRange) {
  Records records(10);
  records[0] = {"0", "名前", "80", "999999", "40", "2147483647", "2147483647", "-7", "-2147483648", "3"};
  records[1] = {"1", "名前", "-5", "-5", "40", "-1"};
  records[9] = {"2147483647"};
  LoadNew(records);
  const CharacterRecord& first = party_.members[0];
  EXPECT_EQ(first.level, HighestLevel(first));
  EXPECT_EQ(first.hp, 80);
  EXPECT_EQ(first.attack, kMaxStat);
  EXPECT_EQ(first.magic, 0);
  EXPECT_EQ(first.physicalDefence, 0);
  EXPECT_EQ(first.magicDefence, 3);
  EXPECT_EQ(party_.members[1].maxHp, 1);
  EXPECT_EQ(party_.members[1].hp, 0);
  EXPECT_EQ(party_.members[1].level, 1);
  EXPECT_EQ(party_.gold, kMaxGold);
  // Negative gold is clamped to 0 on the second load.
  records[9] = {"-1"};
  LoadNew(records);
  EXPECT_EQ(party_.gold, 0);
}

std::string Repeated(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

// The case comments count あ as two bytes and ｱ as one. Each name is cut to at most 16 bytes
// without splitting a character, so "a" plus seven あ makes 15 bytes, because an eighth あ would end
// on byte 17.
TEST_F(PartyFiles, ANameLongerThanTheNameEntryAllowsIsCutOnACharacterBoundary) {
  const struct {
    std::string name, read;
  } cases[] = {
      {Repeated("あ", 1000), Repeated("あ", 8)},              // 2,000 bytes: eight characters
      {"a" + Repeated("あ", 999), "a" + Repeated("あ", 7)},   // never half a character
      {Repeated("a", 15) + "あい", Repeated("a", 15)},
      {Repeated("a", 2000), Repeated("a", 16)},
      {Repeated("ｱ", 20), Repeated("ｱ", 16)},  // half-width kana: one byte each
      {"ナマエ", "ナマエ"},
  };
  for (const auto& c : cases) {
    Records records = {Character("0"), Character("1"), Character("2")};
    records[2][1] = c.name;
    LoadNew(records);
    EXPECT_EQ(party_.members[2].name, c.read) << c.name.size() << " bytes";
    // Member 0's name shows that the cut does not spill into the other records.
    EXPECT_EQ(party_.members[0].name, "名前");
  }
}

TEST_F(PartyFiles, AMissingOrForeignPartyFileIsNamedOnStderrOnce) {
  // Refusals are reported once per file, so earlier refusals are forgotten first and again at the
  // end, leaving other tests to see their own reports.
  qm::ForgetRefusedFiles();
  testing::internal::CaptureStderr();
  // Two loads with no file print a single "missing" line.
  scene_.LoadNewPlayer();
  scene_.LoadNewPlayer();
  qmtest::WriteCryptFile("Data\\Player\\TutorialPlayer.csv", {Character("0"), Character("1"), Character("2")});
  // Re-encrypting with another key makes the tutorial file a foreign one, and the two setups
  // report it once as "wrong key".
  qmtest::WriteBytes("Data/Player/TutorialPlayer.csv", qmtest::WithOtherKey(qmtest::ReadBytes("Data/Player/TutorialPlayer.csv")));
  std::swap(g_ItemDb, db_);
  SetupTutorialParty(0, &party_, &progress_, dungeon_.get());
  SetupTutorialParty(0, &party_, &progress_, dungeon_.get());
  std::swap(g_ItemDb, db_);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "QuillmarchV2: Data\\Player\\NewPlayer.csv: missing\n"
            "QuillmarchV2: Data\\Player\\TutorialPlayer.csv: wrong key\n");
  qm::ForgetRefusedFiles();
}

// Reads the shipped tables from the build directory. Only EXPECTs run before the directory is
// restored, so a failed check still reaches the restore.
TEST(ShippedPartyFiles, NewAndTutorialPartiesLoad) {
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(QM_BIN_DIR);
  LoadGameTables(0);
  PlayerData party;
  FloorProgress progress;
  auto dungeon = std::make_unique<CDungeon>();
  CNewGameScene scene;
  scene.party = &party;
  scene.progress = &progress;
  scene.itemDb = &g_ItemDb;
  scene.dungeon = dungeon.get();
  scene.LoadNewPlayer();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(party.members[i].kind, i);
    EXPECT_EQ(party.members[i].level, 1);
    EXPECT_FALSE(party.members[i].name.empty());
    EXPECT_NE(party.members[i].armor, nullptr);
  }
  EXPECT_NE(party.members[0].weapon, nullptr);
  EXPECT_NE(party.members[1].glove, nullptr);
  EXPECT_NE(party.members[2].staff, nullptr);
  // Skill key A is an item of category 3 with key slot 0 among the starting items.
  bool keyA = false;
  for (const InventoryEntry& e : party.items)
    keyA = keyA || (e.As<ItemRecord>()->category == 3 && e.As<ItemRecord>()->skillKeySlot == 0);
  EXPECT_TRUE(keyA);
  EXPECT_GT(party.gold, 0);

  // The tutorial then grows each member above level 1, with full HP and experience at the start of
  // its level.
  g_Scene = SCENE_TUTORIAL;
  SetupTutorialParty(0, &party, &progress, dungeon.get());
  g_Scene = SCENE_LOGO;
  EXPECT_EQ(party.accessoryFlag, 1);
  for (const CharacterRecord& m : party.members) {
    EXPECT_GT(m.level, 1);
    EXPECT_EQ(m.hp, m.maxHp);
    EXPECT_EQ(m.exp, m.levelStartExp);
  }
  std::filesystem::current_path(previous);
}

}  // namespace
