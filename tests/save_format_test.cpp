// The full save's bytes for a session made by hand: every record of the party, the key
// guide and the progress of the four floors, exactly as the game has always written them
// (tests/fixtures/saves/whole_session.txt holds the text the file encrypts).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "data/game_session.h"
#include "file_key.h"
#include "data/save_game.h"
#include "tests/test_util.h"

namespace {

namespace fs = std::filesystem;

// Records of the item tables for the party to own; a save names them by id.
struct Items {
  // Each record gets only its id, and the ids repeat across kinds (coat and ring are both 1, glove
  // and charm both 2), so the fixture's bytes also check that each table's ids are kept apart.
  WeaponRecord sword;
  GloveRecord glove;
  StaffRecord staff;
  ArmorRecord coat, robe;
  AccessoryRecord ring, charm;
  ItemRecord herb, key;
  Items() {
    sword.id = 3;
    glove.id = 2;
    staff.id = 4;
    coat.id = 1;
    robe.id = 6;
    ring.id = 1;
    charm.id = 2;
    herb.id = 5;
    key.id = 9;
  }
};

// Every member gets values that differ by index, so a field written into the wrong column or for
// the wrong member changes the bytes.
void MakeSession(const Items& items, GameSession& session) {
  PlayerData& p = session.party;
  const char* names[3] = {"Aki", "Ben", "Cid"};
  for (int i = 0; i < 3; ++i) {
    CharacterRecord& m = p.members[i];
    m.kind = i;
    m.name = names[i];
    // For i from 0 to 2: maxHp is 80, 81 and 82, hp is 70, 69 and 68, and exp is 345, 690 and
    // 1035.
    m.maxHp = 80 + i;
    m.hp = 70 - i;
    m.exp = 345 * (i + 1);
    m.expBase = 40;
    m.level = 4 + i;
    m.attack = 11 + i;
    m.magic = 3 * i;
    m.physicalDefence = 5;
    m.magicDefence = 6 + i;
    // Only the third member wears the robe, so both armor records are named in the save.
    m.armor = i == 2 ? &items.robe : &items.coat;
    m.hpGrowth = 1.12f;
    m.expRatio = 1.22f;
    m.attackGrowth = 1.1f;
    // The magic growth is 1.0, 1.05 and 1.1, so the written form of each float is part of the
    // compared bytes.
    m.magicGrowth = 1.0f + 0.05f * static_cast<float>(i);
    m.physicalDefenceGrowth = 1.1f;
    m.magicDefenceGrowth = 1.0f;
    m.autoHitsMax = 24 + i;
    m.autoHitsMin = 6;
    m.autoHitsCurve = i;
    // The newline inside the field puts the way the save writes it into the comparison.
    m.description = "line one\nline two";
  }
  p.members[0].weapon = &items.sword;
  p.members[1].glove = &items.glove;
  p.members[2].staff = &items.staff;
  p.members[2].accessory = &items.ring;
  // The same sword is listed twice with counts 1 and 4, and both entries must be written.
  p.weapons = {{&items.sword, 1}, {&items.sword, 4}};
  p.gloves = {{&items.glove, 1}};
  p.staves = {{&items.staff, 2}};
  p.armors = {{&items.coat, 2}, {&items.robe, 1}};
  p.accessories = {{&items.charm, 2, 0}, {&items.ring, 1, 1}};
  p.items = {{&items.herb, 3}};
  p.keys = {{9, &items.key}, {5, &items.herb}};
  p.gold = 1234;
  p.formation = {2, 0};
  p.deepestFloor = 3;
  session.showHelp = true;
  // The loop runs kDungeonFloors + 1 times, floor 0 through kDungeonFloors, each floor writing
  // into its own ProgressIndex slot of the same progress maps.
  for (int floor = 0; floor <= kDungeonFloors; ++floor) {
    FloorProgress& m = session.progress;
    const int i = ProgressIndex(floor);
    m.warpProgress[i][CellKey(floor, 1)] = {floor, 1, true, false};
    m.spotProgress[i][CellKey(3, floor)] = {3, floor, true, false};
    // The last flag is true only on floors 0, 2 and 4, so the fourth value of each record is
    // checked both ways.
    m.spotProgress[i][CellKey(2, floor)] = {2, floor, true, floor % 2 == 0};
    m.stairsProgress[i][CellKey(4, 4)] = {4, 4, true, false, floor == 2 ? 1 : 0};
    m.treasureProgress[i][CellKey(3, 7)] = {3, 7, true, true, 30 + floor};
    // Floor 1 gets no door, and floor 3's door has its second flag false.
    if (floor != 1) m.doorProgress[i][CellKey(9, 8)] = {9, 8, true, floor != 3, 12};
  }
}

TEST(SaveFormat, AWholeSessionIsWrittenByteForByteAsEver) {
  qmtest::ScopedWorkDir dir;
  fs::create_directories("Data/Player");
  const Items items;
  auto session = std::make_unique<GameSession>();
  MakeSession(items, *session);
  // Slot 1 is written to Data/Player/Save1.csv, the file read below.
  ASSERT_TRUE(SaveGame(*session, 1));

  unsigned char key[16];
  // The key used is the bitwise inverse of each of the 16 bytes of qm::kFileKeyInverted.
  for (int i = 0; i < 16; ++i) key[i] = static_cast<unsigned char>(~qm::kFileKeyInverted[i]);
  const std::string text = qmtest::ReadBytes(QM_FIXTURE_DIR "/saves/whole_session.txt");
  ASSERT_FALSE(text.empty());
  const std::string saved = qmtest::ReadBytes("Data/Player/Save1.csv");
  EXPECT_EQ(saved, qmtest::CamelliaBlocks(text, key, true));
  // Decrypted output can run past the text in its last block, so only the text's length is
  // compared.
  EXPECT_EQ(qmtest::CamelliaBlocks(saved, key, false).substr(0, text.size()), text);
}

}  // namespace
